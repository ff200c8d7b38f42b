// Code-to-candidate conversion with paging, and the reverse lookup of a text's codes.
#include "IMEDriver.h"
#include "Marks.h"

#include <algorithm>
#include <string>

namespace kelvo::ime {
namespace {

void appendNumber(std::u16string& out, int n) {
    if (n >= 0 && n < 10) { // candidate numbers always are
        out.push_back(static_cast<char16_t>(u'0' + n));
        return;
    }
    for (char c : std::to_string(n))
        out.push_back(static_cast<char16_t>(c));
}

// Mid(s, start, length) with positions from 1; what lies outside s is left out.
std::u16string_view mid(std::u16string_view s, long long start, long long length) {
    if (start < 1 || length <= 0 || start > static_cast<long long>(s.size())) return {};
    return s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length));
}

void trimSpaces(std::u16string_view& s) {
    while (!s.empty() && s.front() == u' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == u' ')
        s.remove_suffix(1);
}

} // namespace

void IMEDriver::collectCandidate(int p, int length, int& found) {
    const std::u16string_view source = table_.text();
    std::u16string_view markAt = mid(source, static_cast<long long>(p) + length + 1, 1);
    const int k = markAt.empty() ? 0 : std::max(0, textLengthOf(markAt.front()));
    std::u16string_view entryText = mid(source, static_cast<long long>(p) + length + 2, k);
    ++found;
    std::u16string_view code = mid(source, static_cast<long long>(p) + 1, length);
    const auto remaining = static_cast<std::size_t>(
        std::max<long long>(0, static_cast<long long>(length) - currentCode_.size()));
    helpText_.push_back(u' ');
    appendNumber(helpText_, found);
    helpText_.push_back(u':');
    helpText_.append(entryText);
    helpText_.append(code.substr(code.size() - std::min(remaining, code.size())));
    candidates_.push_back(
        {entryText.empty() ? 0 : static_cast<std::int32_t>(entryText.data() - source.data()),
         static_cast<std::int32_t>(entryText.size())});
    ++codesEndPoint_;
}

void IMEDriver::PrCurrentCode(const std::u16string& InputStr) {
    helpText_.clear();
    codesEndPoint_ = 0;
    dispStartPoint_ = -1;
    searchDone_ = true;
    candidates_.clear();
    if (InputStr.empty()) return;
    currentCode_ = InputStr;
    int found = 0;
    for (long long length = static_cast<long long>(currentCode_.size()); length <= maxCode_;
         ++length) {
        const int L = static_cast<int>(length);
        CodeTable::CodeMatches matches = table_.matches(L, currentCode_);
        for (int p = matches.next(1); p != 0; p = matches.next(p + 1)) {
            collectCandidate(p, L, found);
            if (found == 9) {
                searchLen_ = L;
                searchPos_ = p;
                searchDone_ = false;
                searchMatches_ = std::move(matches);
                dispStartPoint_ = 0;
                dispEndPoint_ = 8;
                return;
            }
        }
    }
    dispStartPoint_ = 0;
    dispEndPoint_ = codesEndPoint_ - 1;
}

std::u16string_view IMEDriver::candidateText(int index) const {
    const TextSpan& span = candidates_[static_cast<std::size_t>(index)];
    return std::u16string_view(table_.text())
        .substr(static_cast<std::size_t>(span.start), static_cast<std::size_t>(span.length));
}

std::u16string IMEDriver::GetIMECode(int Index) const {
    if (Index < 0 || Index >= codesEndPoint_) return u"";
    return std::u16string(candidateText(Index));
}

void IMEDriver::PageDown() {
    if (dispEndPoint_ == codesEndPoint_ - 1 && !searchDone_) {
        searchDone_ = true;
        helpText_.clear();
        int length = searchLen_;
        int found = 0;
        CodeTable::CodeMatches& matches = searchMatches_;
        while (length <= maxCode_) {
            const int p = matches.next(searchPos_ + 1);
            searchPos_ = p;
            if (p == 0) {
                // The next length is searched from the start of the table.
                if (++length <= maxCode_) matches = table_.matches(length, currentCode_);
                continue;
            }
            collectCandidate(p, length, found);
            if (found == 9) {
                searchLen_ = length;
                searchDone_ = false;
                break;
            }
        }
        dispEndPoint_ = codesEndPoint_ - 1;
        dispStartPoint_ = codesEndPoint_ - found;
    } else if (dispEndPoint_ < codesEndPoint_ - 1) {
        helpText_.clear();
        const int e = dispEndPoint_;
        dispStartPoint_ = e + 1;
        dispEndPoint_ = std::min(e + 9, codesEndPoint_ - 1);
        for (int d = 1; d <= dispEndPoint_ - dispStartPoint_ + 1; ++d) {
            helpText_.push_back(u' ');
            appendNumber(helpText_, d);
            helpText_.push_back(u':');
            helpText_.append(candidateText(dispStartPoint_ + d - 1));
        }
    }
}

void IMEDriver::PageUp() {
    if (dispStartPoint_ < 9) return;
    helpText_.clear();
    dispEndPoint_ = dispStartPoint_ - 1;
    dispStartPoint_ = dispEndPoint_ - 8;
    for (int d = 1; d <= 9; ++d) {
        helpText_.push_back(u' ');
        appendNumber(helpText_, d);
        helpText_.push_back(u':');
        helpText_.append(candidateText(dispStartPoint_ + d - 1));
    }
}

std::u16string IMEDriver::FindCodes(const std::u16string& sString) {
    minLenCode_.clear();
    maxLenCode_.clear();
    std::u16string_view s(sString);
    trimSpaces(s);
    std::u16string out(s);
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
            minLenCode_ = code;
            first = false;
        }
        if (code.size() <= maxCode_) {
            if (code.size() < codeNames_.size()) out.append(codeNames_[code.size()]);
            out.append(u": ");
            out.append(code);
            out.push_back(u' ');
        }
        maxLenCode_ = code;
    }
    return out;
}

} // namespace kelvo::ime
