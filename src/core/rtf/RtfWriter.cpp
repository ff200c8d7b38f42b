#include "Rtf.h"
#include "core/text/Cp936.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kelvo::rtf {

// Empty text adds nothing, so a document never holds an empty run made by this function.
void append(Document& document, std::u16string_view text, const Style& style) {
    if (text.empty()) return;
    if (!document.empty() && document.back().style == style)
        document.back().text += text;
    else
        document.push_back(Run{std::u16string(text), style});
}

std::u16string plainText(const Document& document) {
    std::u16string text;
    for (const Run& run : document)
        text += run.text;
    return text;
}

namespace {

// Every face of ours holds code page 936 text, so every face is declared with its
// character set (134); a reader then decodes the \'hh bytes as we wrote them.
constexpr int kGb2312Charset = 134;
constexpr int kPointsToHalfPoints = 2;
constexpr double kMaxHalfPoints = 3276; // the largest size RTF readers take

// Writes \'hh with lowercase hex digits, for example 0x3f as \'3f.
void hexByte(std::string& out, unsigned byte) {
    static const char digits[] = "0123456789abcdef";
    out += "\\'";
    out += digits[(byte >> 4) & 0xF];
    out += digits[byte & 0xF];
}

void escape(std::string& out, std::u16string_view text) {
    for (char16_t c : text) {
        switch (c) {
        case u'\\': out += "\\\\"; continue;
        case u'{': out += "\\{"; continue;
        case u'}': out += "\\}"; continue;
        case u'\n': out += "\\par "; continue;
        case u'\t': out += "\\tab "; continue;
        case u'#': hexByte(out, '#'); continue; // never a '#': see the report's scrambling
        default: break;
        }
        // Printable ASCII is written as it is. Other characters below 0x80, including control
        // characters, become one \'hh of their own value.
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        const std::uint16_t code = text::cp936Code(c);
        if (c < 0x80 || (code != 0 && code < 0x100)) {
            hexByte(out, c < 0x80 ? c : code);
        } else if (code != 0) {
            hexByte(out, code >> 8);
            hexByte(out, code & 0xFF);
        } else {
            // No code page 936 form: the Unicode escape, with "?" for older readers.
            out += "\\u" + std::to_string(static_cast<std::int16_t>(c)) + "\\'3f";
        }
    }
}

// "%.0f" prints a whole number with no decimals.
std::string number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

} // namespace

// indexOf returns a value's position and appends it if it is missing. The first pass has already
// filled both tables, so the second pass finds every face and colour. An empty document still
// declares one face.
std::string write(const Document& document) {
    std::vector<std::u16string> faces;
    std::vector<std::int32_t> colors;
    auto indexOf = [](auto& list, const auto& value) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == value) return static_cast<int>(i);
        list.push_back(value);
        return static_cast<int>(list.size() - 1);
    };
    for (const Run& run : document) {
        indexOf(faces, run.style.face.empty() ? std::u16string(u"宋体") : run.style.face);
        indexOf(colors, run.style.color & 0xFFFFFF);
    }
    if (faces.empty()) faces.push_back(u"宋体");

    std::string out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1{\\fonttbl";
    for (std::size_t i = 0; i < faces.size(); ++i) {
        out +=
            "{\\f" + std::to_string(i) + "\\fnil\\fcharset" + std::to_string(kGb2312Charset) + " ";
        escape(out, faces[i]);
        out += ";}";
    }
    // Entry 0 of the colour table is the reader's automatic colour; ours start at 1.
    out += "}{\\colortbl ;";
    for (std::int32_t c : colors)
        out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) +
               "\\blue" + std::to_string((c >> 16) & 0xFF) + ";";
    out += "}\\viewkind4\\pard";

    const Style* last = nullptr;
    for (const Run& run : document) {
        const Style& s = run.style;
        // A style is written only when it changes. \plain resets everything first, so a style that
        // is off needs no word.
        if (!last || !(s == *last)) {
            out +=
                "\\plain\\f" +
                std::to_string(indexOf(faces, s.face.empty() ? std::u16string(u"宋体") : s.face));
            if (s.pointSize > 0)
                out += "\\fs" + number(std::min(std::round(s.pointSize * kPointsToHalfPoints),
                                                kMaxHalfPoints));
            // The index is shifted by 1 because entry 0 is the empty automatic colour.
            out += "\\cf" + std::to_string(indexOf(colors, s.color & 0xFFFFFF) + 1);
            if (s.bold) out += "\\b";
            if (s.italic) out += "\\i";
            if (s.underline) out += "\\ul";
            if (s.strike) out += "\\strike";
            out += ' ';
            last = &s;
        }
        escape(out, run.text);
    }
    out += '}';
    return out;
}

} // namespace kelvo::rtf
