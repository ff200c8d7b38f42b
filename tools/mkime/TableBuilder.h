#pragma once
// Turning dictionary entries into an input method's definition file and code table:
// single characters grouped by code length, then phrases by length, so that every
// practice topic is one contiguous range of the table.

#include "RimeDictionary.h"

#include <string>
#include <vector>

namespace kelvo::mkime {

enum class CaptionStyle {
    Shape, // short codes by level (一级简码 ...), the longest code "全码"
    Sound  // spelled codes: topics by the number of letters, every code "全拼"
};

struct BuildOptions {
    std::u16string displayName;
    CaptionStyle style = CaptionStyle::Shape;
    std::string source; // noted in the definition file
    // Single-character topics practise only entries at least this heavy (when the
    // group has any), so practice draws common characters; lighter ones stay in the
    // table for conversion and lookup.
    double practiceMinWeight = 0;
};

// The table's marks are single characters below "!", and the space stands for a
// seven-character text; these bounds keep every mark unambiguous.
constexpr int kMaxCodeLength = 32;
constexpr int kMaxTextLength = 31;

struct BuildReport {
    int read = 0;
    int written = 0;
    int notInCodePage = 0;  // a character code page 936 cannot hold
    int singleByteText = 0; // text with a character of one byte (ASCII letters, digits)
    int badCode = 0;        // code empty, too long, or with a character unfit for a code
    int tooLong = 0;        // text longer than kMaxTextLength
    int duplicates = 0;     // same text under the same code again
};

struct BuiltMethod {
    std::string definition; // the ".ini" file, code page 936
    std::string table;      // the ".dat" file, code page 936
    BuildReport report;
};

BuiltMethod buildMethod(const RimeDictionary& dict, const BuildOptions& options);

// Chinese numeral for 1..99 (一, 二, ..., 十, 十一, 二十, ...).
std::u16string chineseNumber(int n);

} // namespace kelvo::mkime
