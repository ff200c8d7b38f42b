/*
 * Builds the text and document of a speed-test report. figuresOf turns the record's counts into
 * per-minute figures. numberText and signedNumberText write those figures in the report's fixed
 * forms. reportHeader strings the result lines together, and reportDocument puts that header in
 * red ahead of the typed runs. localStamp gives the local time that the header's date and time
 * lines are written from, and nothing here keeps state between calls.
 */
#include "Report.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

namespace kelvo::results {

namespace {

std::u16string ascii(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

std::u16string twoDigits(int n) {
    return ascii((n < 10 ? "0" : "") + std::to_string(n));
}

constexpr int kSecondsPerMinute = 60;
constexpr int kCutDecimals = 3;

} // namespace

std::u16string signedNumberText(long long value) {
    // A negative value gets "-" before its magnitude and any other value gets a space: 5 gives "
    // 5", -12 gives "-12" and 0 gives " 0".
    return ascii((value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value));
}

std::u16string numberText(double value) {
    // NaN and infinities read as "0" rather than as the words snprintf would print for them.
    if (!std::isfinite(value)) return u"0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text = buffer;
    // The general form never shows an exponent for the figures a test can give; when
    // it would, the plain decimal form stands in.
    if (text.find('E') != std::string::npos) {
        std::snprintf(buffer, sizeof buffer, "%.*f", kCutDecimals + 1, value);
        text = buffer;
    }
    // The text is cut, not rounded: "34.2857142857143" keeps three places after its point and
    // becomes "34.285", while a text with no point, such as "120", is left whole.
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text.erase(std::min(text.size(), point + 1 + kCutDecimals));
    }
    return ascii(text);
}

Figures figuresOf(std::int32_t correct, std::int32_t wrong, std::int32_t seconds) {
    const double typed = static_cast<double>(correct) + wrong;
    // A zero time is divided as one second so the figures stay finite. With 200 right and 10 wrong
    // in 350 seconds, speed is 210 / 350 * 60 = 36, effective is 200 / 350 * 60 = 34.2857142857143
    // and ratio is 200 / 210 * 100 = 95.2380952380952.
    const double time = seconds == 0 ? 1.0 : seconds;
    Figures f;
    f.speed = typed / time * kSecondsPerMinute;
    f.effective = correct / time * kSecondsPerMinute;
    f.ratio = correct <= 0 ? 0 : correct / typed * 100;
    return f;
}

std::u16string reportHeader(const TestRecord& t, const Stamp& now) {
    const std::u16string gap = u"\n\n";
    std::u16string h;
    h += t.TestUser + u" 的测试成绩" + gap;
    h += u"时间限制:";
    h += t.TimeLimited ? signedNumberText(t.TimeLimitSecs / kSecondsPerMinute) + u" 分钟"
                       : u"无限制";
    h += gap;
    // Whole minutes and leftover seconds are each written in signedNumberText's form, so 347
    // seconds read " 5 分 47 秒".
    h += u"打字时间:" + signedNumberText(t.ElapsedSecs / kSecondsPerMinute) + u" 分" +
         signedNumberText(t.ElapsedSecs % kSecondsPerMinute) + u" 秒" + gap;
    h += u"正确字数:" + signedNumberText(t.CorrectCount) + u"字" + gap;
    if (t.internal) h += u"错误字数:" + signedNumberText(t.WrongCount) + u"字" + gap;
    h += std::u16string(u"测试类型:") + (t.internal ? u"内部测试" : u"外部测试") + gap;
    if (t.internal) h += u"对照文章:" + t.ArticleFile + gap;
    // The date and time as a Chinese desktop writes them by default.
    h += u"测试日期:" + ascii(std::to_string(now.year)) + u"/" + ascii(std::to_string(now.month)) +
         u"/" + ascii(std::to_string(now.day)) + gap;
    // Minute and second are padded to two digits, while hour, month and day are not.
    h += u"测试时间:" + ascii(std::to_string(now.hour)) + u":" + twoDigits(now.minute) + u":" +
         twoDigits(now.second) + gap;

    const Figures f = figuresOf(t.CorrectCount, t.WrongCount, t.ElapsedSecs);
    h += u"速度:" + numberText(f.speed) + u"字/分钟" + gap;
    h += u"有效速度:" + numberText(f.effective) + u"字/分钟" + gap;
    h += u"正确率:";
    h += t.CorrectCount <= 0 ? u"0" : numberText(f.ratio);
    h += u"%" + gap;
    h += u"所录入文章:(正确:黑色;错误:红色)\n";
    return h;
}

rtf::Document reportDocument(const TestRecord& test, const Stamp& now, rtf::Document typed,
                             rtf::Style style) {
    rtf::Document document;
    // The style arrives as a copy, so turning it red affects only the header.
    style.color = kReportRed;
    rtf::append(document, reportHeader(test, now), style);
    for (rtf::Run& run : typed) {
        // In free typing a run of colour 1 keeps that colour, so only an internal test shows its
        // wrong characters in red.
        if (test.internal && run.style.color == kHiddenWrong) run.style.color = kReportRed;
        rtf::append(document, run.text, run.style);
    }
    return document;
}

Stamp localStamp(std::int64_t secondsSince1970) {
    const auto t = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    return Stamp{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                 local.tm_hour,        local.tm_min,     local.tm_sec};
}

} // namespace kelvo::results
