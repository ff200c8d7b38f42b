#pragma once
// Building code tables in tests: entries written as code and text, marks added.

#include "core/ime/Marks.h"
#include "core/text/Utf.h"

#include <string>
#include <string_view>

namespace kelvo::testing {

// One entry: code-length mark, code, text-length mark, text.
inline std::u16string entry(std::string_view code, std::string_view utf8Text) {
    std::u16string text = text::fromUtf8(utf8Text);
    std::u16string out(1, ime::codeLengthMark(static_cast<int>(code.size())));
    out.append(code.begin(), code.end());
    out.push_back(ime::textLengthMark(static_cast<int>(text.size())));
    out += text;
    return out;
}

inline std::u16string u16(std::string_view utf8) {
    return text::fromUtf8(utf8);
}
inline std::string u8(std::u16string_view utf16) {
    return text::toUtf8(utf16);
}

} // namespace kelvo::testing
