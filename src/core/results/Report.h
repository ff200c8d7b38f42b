#pragma once
// The report of a speed test: its result lines, its figures as they are written, and
// the document they head.

#include "core/rtf/Rtf.h"

#include <cstdint>
#include <string>

namespace kelvo::results {

// What a finished test hands to its report; each value is read once, when it ends.
struct TestRecord {
    bool internal = true; // typed against an article (else free typing)
    std::u16string TestUser;
    bool TimeLimited = false;
    std::int32_t TimeLimitSecs = 0;
    std::int32_t ElapsedSecs = 0;
    std::int32_t CorrectCount = 0;
    std::int32_t WrongCount = 0;
    std::u16string ArticleFile;
};

// The local date and time the report is written.
struct Stamp {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
// The local date and time of a moment (seconds since 1970-01-01 UTC).
Stamp localStamp(std::int64_t secondsSince1970);

// Colours of the report (0x00BBGGRR): the result lines and wrong characters red,
// right ones black. During a test a wrong character is given colour 1, which looks
// black, so that errors stay hidden while the learner types.
constexpr std::int32_t kReportRed = 255;
constexpr std::int32_t kHiddenWrong = 1;

// The figures of a test: characters a minute, right characters a minute, and right
// characters in a hundred typed. Divided first, then multiplied, as they have always
// been worked out; no time counts as one second, nothing right as a ratio of 0.
struct Figures {
    double speed = 0;
    double effective = 0;
    double ratio = 0;
};
Figures figuresOf(std::int32_t correct, std::int32_t wrong, std::int32_t seconds);

// A whole number with a space standing for its plus sign: " 5", "-5".
std::u16string signedNumberText(long long value);
// A figure in general form (up to 15 significant digits), cut, not rounded, three
// places after the point: 34.2857142857143 -> "34.285"; 120 -> "120".
std::u16string numberText(double value);

// The result lines, each followed by an empty line but the last, which is followed
// by one line break; the typed text comes right after.
std::u16string reportHeader(const TestRecord& test, const Stamp& now);

// The report document: the result lines in red in `style`, then the typed text with
// an internal test's hidden wrong characters turned red.
rtf::Document reportDocument(const TestRecord& test, const Stamp& now, rtf::Document typed,
                             rtf::Style style);

} // namespace kelvo::results
