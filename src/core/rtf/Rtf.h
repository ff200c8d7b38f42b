#pragma once
// Rich text as the program keeps it: runs of text with one style each. The writer
// makes 7-bit RTF (every character beyond ASCII as the \'hh escapes of its code page
// 936 bytes); the reader reads that back, and RTF from word processors well enough
// to show text, line breaks, fonts and colours.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::rtf {

struct Style {
    std::u16string face;    // empty: the reader's default face
    double pointSize = 0;   // 0: not given
    std::int32_t color = 0; // 0x00BBGGRR, as the program stores colours
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;

    bool operator==(const Style&) const = default;
};

// A line break is '\n' in the text; a run never holds "\r".
struct Run {
    std::u16string text;
    Style style;

    bool operator==(const Run&) const = default;
};

using Document = std::vector<Run>;

// Adds text in a style, joining it to the last run when the style is the same.
void append(Document& document, std::u16string_view text, const Style& style);
std::u16string plainText(const Document& document);

// 7-bit RTF: only the bytes 0x20 to 0x7E, never '#' nor a line break, so a report
// can carry it inside a quoted field (see results/FORMAT.md).
std::string write(const Document& document);

enum class ReadProblem {
    None,
    NotRtf,  // does not start with "{\rtf"
    TooDeep, // groups nested beyond any real document
};

// The document an RTF text holds, or nothing when it is no RTF. Unknown control words
// and groups marked as ignorable are skipped; an unclosed group ends with the text.
std::optional<Document> read(std::string_view rtf, ReadProblem* problem = nullptr);

// Groups are nested no deeper than this in any document seen in the wild.
constexpr int kMaxGroupDepth = 1000;

} // namespace kelvo::rtf
