#include "Progress.h"

#include "core/text/Utf.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>

namespace kelvo::history {
namespace {

std::tm localTime(std::int64_t seconds) {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// Days since 1970-01-01 of a calendar date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

} // namespace

std::int64_t localDay(std::int64_t seconds) {
    const std::tm t = localTime(seconds);
    return daysFromCivil(t.tm_year + 1900LL, static_cast<unsigned>(t.tm_mon + 1),
                         static_cast<unsigned>(t.tm_mday));
}

std::u16string localDateTime(std::int64_t seconds) {
    const std::tm t = localTime(seconds);
    char text[96]; // room for any int the fields may hold
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return text::fromUtf8(text);
}

std::vector<Series> dailyMeans(const std::vector<StoredExercise>& exercises, ChartFilter filter) {
    std::map<std::u16string, std::map<std::int64_t, DayPoint>> sums;
    for (const StoredExercise& e : exercises) {
        if (filter.kind != kAnyKind && e.record.kind != filter.kind) continue;
        const std::int64_t day = localDay(e.record.startedAt);
        if (day < filter.sinceDay) continue;
        const results::Figures f = figuresOf(e.record);
        DayPoint& p = sums[e.record.ime][day];
        p.day = day;
        p.speed += f.speed;
        p.effective += f.effective;
        p.ratio += f.ratio;
        ++p.exercises;
    }
    std::vector<Series> out;
    for (auto& [ime, days] : sums) {
        Series series{ime, {}};
        for (auto& [day, p] : days) {
            p.speed /= p.exercises;
            p.effective /= p.exercises;
            p.ratio /= p.exercises;
            series.days.push_back(p);
        }
        out.push_back(std::move(series));
    }
    return out;
}

std::u16string weakPractice(const std::vector<ItemStats>& missed, int count, std::mt19937_64& random) {
    std::vector<const ItemStats*> items;
    std::vector<double> weights;
    for (const ItemStats& s : missed) {
        if (s.item.size() != kWeakPracticeItemLength || s.missed <= 0) continue;
        items.push_back(&s);
        weights.push_back(std::clamp(s.errorRate(), 0.0, 1.0));
    }
    if (items.empty() || count < 1) return {};
    std::discrete_distribution<std::size_t> draw(weights.begin(), weights.end());
    std::u16string list;
    list.reserve(static_cast<std::size_t>(count) * (kWeakPracticeItemLength + 2));
    for (int i = 0; i < count; ++i) {
        if (i > 0) list += u"  ";
        list += items[draw(random)]->item;
    }
    return list;
}

} // namespace kelvo::history
