// The reverse lookup of a text's codes, for hints.
#include "IMEDriver.h"
#include "Marks.h"
#include "TextHelpers.h"

namespace kelvo::ime {

std::u16string IMEDriver::FindCodes(const std::u16string& sString) {
    CodesFound found = lookUpCodes(sString);
    minLenCode_ = std::move(found.first);
    maxLenCode_ = std::move(found.last);
    return std::move(found.hintLine);
}

CodesFound IMEDriver::lookUpCodes(const std::u16string& text) {
    loadTable();
    CodesFound found;
    std::u16string_view s(text);
    trimSpaces(s);
    std::u16string& out = found.hintLine;
    out = s;
    out.append(u" - ");
    const std::u16string_view source = table_.text();
    const char16_t mark = s.size() < 256 ? textLengthMark(static_cast<int>(s.size())) : 0xFFFF;
    bool first = true;
    // Codes are found by walking back over code letters; a walk that reaches the
    // previous match's start reuses its result, so the lookup stays linear.
    int previousP = 0, previousB = 0;
    for (int p = table_.findText(mark, s, 1); p != 0; p = table_.findText(mark, s, p + 1)) {
        int b = p;
        while (b - 1 >= 1 && isCodeLetter(source[static_cast<std::size_t>(b - 2)])) {
            if (b == previousP) {
                b = previousB;
                break;
            }
            --b;
        }
        previousP = p;
        previousB = b;
        std::u16string_view code =
            source.substr(static_cast<std::size_t>(b - 1), static_cast<std::size_t>(p - b));
        if (first) {
            found.first = code;
            first = false;
        }
        if (code.size() <= maxCode_) {
            if (code.size() < codeNames_.size()) out.append(codeNames_[code.size()]);
            out.append(u": ");
            out.append(code);
            out.push_back(u' ');
        }
        found.last = code;
    }
    return found;
}

} // namespace kelvo::ime
