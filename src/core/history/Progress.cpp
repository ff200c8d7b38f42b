/*
 * Turns stored exercises into per-day chart data and practice lists. dailyFigures groups exercises
 * by method and by local day. chartSummary, emptyChartTitle and ratioAxis read those series for a
 * chart's text and its scale. The practice builders draw items at random with replacement,
 * weighted by error rate, by keys saved or by how weak their keys are, and join them with two
 * spaces.
 */
#include "Progress.h"

#include "core/keyboard/KeyNames.h"
#include "core/text/Utf.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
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
    // January and February count as months of the year before, so a leap day falls at the end of
    // the counted year; worked through, 1970-01-01 gives year 1969, doy 306, doe 135080, and 4 *
    // 146097 + 135080 - 719468 = 0.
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

namespace {

// Month and day of a day counted from 1970-01-01 (the inverse of daysFromCivil).
std::pair<unsigned, unsigned> monthAndDay(std::int64_t days) {
    // Only month and day are returned; the year is worked out and dropped. Day 0 gives dayOfEra
    // 135080, dayOfYear 306 and mp 10, and so month 1, day 1.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    return {month, day};
}

std::string number(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 3), value);
    return text;
}

} // namespace

std::u16string chartSummary(const std::vector<Series>& series, results::Figure figure,
                            std::u16string_view emptyTitle) {
    std::string out;
    const results::FigureDef& def = results::figureDef(figure);
    const std::string unitText = text::toUtf8(def.unit);
    const int decimals = def.decimals;
    for (const Series& s : series) {
        int days = 0;
        double highest = 0;
        std::optional<std::pair<std::int64_t, double>> latest;
        for (const DayPoint& p : s.days)
            if (const std::optional<double> value = figureOf(p, figure)) {
                ++days;
                highest = days == 1 ? *value : std::max(highest, *value);
                latest = std::pair{p.day, *value};
            }
        // A series with no value for the figure is left out of the summary entirely.
        if (!latest) continue;
        const auto [month, day] = monthAndDay(latest->first);
        if (!out.empty()) out += "；";
        out += text::toUtf8(s.ime) + "：" + std::to_string(days) + " 天，最近 " +
               std::to_string(month) + "/" + std::to_string(day) + " " +
               number(latest->second, decimals) + (unitText.empty() ? "" : " " + unitText) +
               "，最高 " + number(highest, decimals);
    }
    // When nothing was written for any series, the caller's empty title is shown instead of an
    // empty string.
    return out.empty() ? std::u16string(emptyTitle) : text::fromUtf8(out);
}

std::u16string emptyChartTitle(const std::vector<Series>& series, results::Figure figure) {
    // The three titles are chosen in order: no days at all, then a figure that needs keystrokes,
    // then any other figure that is missing.
    const bool anyExercise =
        std::any_of(series.begin(), series.end(), [](const Series& s) { return !s.days.empty(); });
    if (!anyExercise) return u"这段时间里没有练习记录";
    if (results::figureDef(figure).needsKeys)
        return u"这段时间里的练习没有记下按键：用系统输入法打字时，Kelvo 看不到按键";
    return u"这段时间里的练习都没有这项数字";
}

std::u16string localDateTime(std::int64_t seconds) {
    const std::tm t = localTime(seconds);
    char text[96]; // room for any int the fields may hold
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return text::fromUtf8(text);
}

bool ChartFilter::accepts(const ExerciseRecord& record) const {
    if (kind != kAnyKind && record.kind != kind) return false;
    // A sinceDay of 0 admits every date; otherwise the exercise's local day must be that day or
    // later.
    return sinceDay == 0 || localDay(record.startedAt) >= sinceDay;
}

std::vector<Series> dailyFigures(const std::vector<StoredExercise>& exercises, ChartFilter filter) {
    std::map<std::u16string, std::map<std::int64_t, DayPoint>> days;
    for (const StoredExercise& e : exercises) {
        if (!filter.accepts(e.record)) continue;
        const std::int64_t day = localDay(e.record.startedAt);
        // The nested maps keep methods and days sorted, so each series comes out in ascending day
        // order and several exercises on one day add into one point.
        DayPoint& point = days[e.record.ime][day];
        point.day = day;
        ++point.exercises;
        point.inputs += inputsOf(e.record);
    }
    std::vector<Series> out;
    for (const auto& [ime, byDay] : days) {
        Series series{ime, {}};
        for (const auto& [day, point] : byDay)
            series.days.push_back(point);
        out.push_back(std::move(series));
    }
    return out;
}

AxisRange ratioAxis(const std::vector<Series>& series) {
    constexpr double kStep = 10;
    double lowest = 100;
    for (const Series& s : series)
        for (const DayPoint& p : s.days)
            lowest = std::min(lowest, figureOf(p, results::Figure::CorrectRatio).value_or(100));
    AxisRange range;
    // A step below the lowest point, rounded down to a step, room for one step at least.
    range.low = std::clamp(std::floor((lowest - kStep / 2) / kStep) * kStep, 0.0,
                           range.high - kRatioAxisLeast);
    return range;
}

std::u16string weakPractice(const std::vector<ItemStats>& missed, int count,
                            std::mt19937_64& random) {
    std::vector<const ItemStats*> items;
    std::vector<double> weights;
    for (const ItemStats& s : missed) {
        // Only items of kWeakPracticeItemLength characters that were missed at least once may be
        // drawn; each is weighted by its error rate, clamped to 0..1.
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

bool hasShortWays(const std::vector<results::Advice>& advice) {
    // Unlike shortWayPractice, this does not exclude items containing a space, so it can be true
    // while shortWayPractice returns an empty list.
    return std::any_of(advice.begin(), advice.end(),
                       [](const results::Advice& a) { return a.saved() > 0 && !a.item.empty(); });
}

std::u16string shortWayPractice(const std::vector<results::Advice>& advice, int count,
                                std::mt19937_64& random) {
    // Each item once, weighed by all it would save, however it was typed.
    std::map<std::u16string, long long> savedByItem;
    for (const results::Advice& a : advice)
        if (a.saved() > 0 && !a.item.empty() && a.item.find(u' ') == std::u16string::npos)
            savedByItem[a.item] += a.saved();
    if (savedByItem.empty() || count < 1) return {};
    std::vector<const std::u16string*> items;
    std::vector<double> weights;
    for (const auto& [item, saved] : savedByItem) {
        items.push_back(&item);
        weights.push_back(static_cast<double>(saved));
    }
    std::discrete_distribution<std::size_t> draw(weights.begin(), weights.end());
    std::u16string list;
    for (int i = 0; i < count; ++i) {
        if (i > 0) list += u"  ";
        list += *items[draw(random)];
    }
    return list;
}

} // namespace kelvo::history

namespace kelvo::history {

std::vector<double> weakKeyWeights(const std::vector<CodedItem>& items,
                                   const std::vector<results::KeyFigure>& figures) {
    std::map<int, double> weightOf;
    for (const results::KeyFigure& f : figures)
        weightOf[f.key] = results::practiceWeight(f, figures);
    std::vector<double> weights;
    weights.reserve(items.size());
    for (const CodedItem& item : items) {
        double sum = 0;
        int keys = 0;
        for (char16_t letter : item.code) {
            const int key = keyboard::keyOfCodeLetter(letter);
            // Letters that map to no key are left out of the mean; a key without a figure counts
            // as weight 1.
            if (key <= 0) continue;
            const auto found = weightOf.find(key);
            sum += found == weightOf.end() ? 1.0 : found->second;
            ++keys;
        }
        const double mean = keys > 0 ? sum / keys : 1.0;
        // Cubing sharpens the draw: an item whose keys average weight 2 is weighted 8, eight times
        // an item averaging 1; an item with no mapped letters gets 1.
        weights.push_back(mean * mean * mean);
    }
    return weights;
}

std::u16string weakKeyPractice(const std::vector<CodedItem>& items,
                               const std::vector<results::KeyFigure>& figures, int count,
                               std::mt19937_64& random) {
    // Empty items, no key figures or a count below 1 give an empty list; the weights line up with
    // items by index.
    if (items.empty() || figures.empty() || count < 1) return {};
    const std::vector<double> weights = weakKeyWeights(items, figures);
    std::discrete_distribution<std::size_t> draw(weights.begin(), weights.end());
    std::u16string list;
    for (int i = 0; i < count; ++i) {
        if (i > 0) list += u"  ";
        list += items[draw(random)].text;
    }
    return list;
}

} // namespace kelvo::history
