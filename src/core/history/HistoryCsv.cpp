/*
 * Turns the learning history into CSV text. exercisesCsv writes one row per exercise, with speeds
 * and accuracy worked out by figuresOf; missedItemsCsv writes one row per missed item, with its
 * error rate. Both outputs start with the byte-order mark and a header row. Each row is joined by
 * row from fields that are already formatted: text goes through csvField, and numbers go through
 * number or std::to_string.
 */
#include "HistoryCsv.h"

#include "Progress.h"
#include "core/text/Utf.h"

#include <cstdio>

namespace kelvo::history {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

std::string number(double value, int decimals) {
    char text[64];
    // "%.*f" rounds to the given number of decimals, so 12.34 with 1 decimal becomes "12.3".
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

template <typename... Fields>
void row(std::string& out, const Fields&... fields) {
    // The comma fold puts a separator before every field except the first. Each field must already
    // be a string, and it must already be quoted if it needs to be.
    bool first = true;
    ((out += first ? "" : ",", out += fields, first = false), ...);
    out += kLineEnd;
}

} // namespace

std::string csvField(std::u16string_view text) {
    std::string utf8 = text::toUtf8(text);
    // Only a field holding a comma, a quotation mark, CR or LF is quoted. Inside the quotes each
    // quotation mark is doubled, so a"b becomes "a""b".
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
    std::string quoted = "\"";
    for (char c : utf8) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::u16string kindName(std::int32_t kind, bool test) {
    switch (kind) {
    case 1: return u"单字练习";
    case 2: return u"词组练习";
    case 3: return test ? u"内部测试" : u"内部对照";
    case 4: return test ? u"外部测试" : u"自由录入";
    default: return u"其它";
    }
}

std::string exercisesCsv(const std::vector<StoredExercise>& exercises) {
    std::string out(kByteOrderMark);
    row(out, csvField(u"时间"), csvField(u"输入法"), csvField(u"类型"), csvField(u"主题或文章"),
        csvField(u"时长(秒)"), csvField(u"正确字数"), csvField(u"错误字数"),
        csvField(u"速度(字/分钟)"), csvField(u"有效速度(字/分钟)"), csvField(u"正确率(%)"));
    for (const StoredExercise& e : exercises) {
        const ExerciseRecord& r = e.record;
        const results::Figures f = figuresOf(r);
        row(out, csvField(localDateTime(r.startedAt)), csvField(r.ime), csvField(kindName(r.kind, r.test)),
            csvField(r.topic), std::to_string(r.seconds), std::to_string(r.correct),
            std::to_string(r.wrong), number(f.speed, 1), number(f.effective, 1), number(f.ratio, 1));
    }
    return out;
}

std::string missedItemsCsv(const std::vector<ItemStats>& items) {
    std::string out(kByteOrderMark);
    row(out, csvField(u"字词"), csvField(u"编码"), csvField(u"输入法"), csvField(u"出现次数"),
        csvField(u"打错次数"), csvField(u"错误率(%)"));
    for (const ItemStats& s : items)
        row(out, csvField(s.item), csvField(s.code), csvField(s.ime), std::to_string(s.seen),
            std::to_string(s.missed), number(s.errorRate() * 100, 1));
    return out;
}

} // namespace kelvo::history
