// Code-to-candidate conversion with paging.
#include "Conversion.h"

#include "Marks.h"
#include "TextHelpers.h"

#include <algorithm>

namespace kelvo::ime {

// Only references are kept, so the engine's table and code length are read afresh at each search.
Conversion::Conversion(const CodeTable& table, const std::uint8_t& maxCode)
    : table_(table), maxCode_(maxCode) {}

void Conversion::reset() {
    currentCode_.clear();
    helpText_.clear();
    dispStartPoint_ = -1;
    dispEndPoint_ = 0;
    codesEndPoint_ = -1;
    searchLen_ = -1;
    searchPos_ = -1;
    searchDone_ = true;
    candidates_.clear();
}

// `p` is an entry's code-length mark (from 1): the code follows it and then the text-length mark.
// The help line gets " N:", the text and the code letters not yet typed: typed "ab" against code
// "abcd" adds the text and then "cd".
void Conversion::collectCandidate(int p, int length, int& found) {
    const std::u16string_view source = table_.text();
    std::u16string_view markAt = mid(source, static_cast<long long>(p) + length + 1, 1);
    // When the mark is missing or gives no length, the text is empty.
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

void Conversion::PrCurrentCode(const std::u16string& InputStr) {
    helpText_.clear();
    codesEndPoint_ = 0;
    dispStartPoint_ = -1;
    searchDone_ = true;
    candidates_.clear();
    if (InputStr.empty()) return;
    currentCode_ = InputStr;
    int found = 0;
    // Lengths are walked upward from the typed code's own, so entries with shorter codes come
    // first.
    for (long long length = static_cast<long long>(currentCode_.size()); length <= maxCode();
         ++length) {
        const int L = static_cast<int>(length);
        CodeTable::CodeMatches matches = table_.matches(L, currentCode_);
        for (int p = matches.next(1); p != 0; p = matches.next(p + 1)) {
            collectCandidate(p, L, found);
            // When a page is full, the search stops and keeps its length, position and cursor, so
            // PageDown can go on from the next match.
            if (found == kCandidatesPerPage) {
                searchLen_ = L;
                searchPos_ = p;
                searchDone_ = false;
                searchMatches_ = std::move(matches);
                dispStartPoint_ = 0;
                dispEndPoint_ = kCandidatesPerPage - 1;
                return;
            }
        }
    }
    // When fewer than nine are found, the one page holds them all; the end is -1 when there are
    // none.
    dispStartPoint_ = 0;
    dispEndPoint_ = codesEndPoint_ - 1;
}

std::u16string_view Conversion::candidateText(int index) const {
    const TextSpan& span = candidates_[static_cast<std::size_t>(index)];
    return std::u16string_view(table_.text())
        .substr(static_cast<std::size_t>(span.start), static_cast<std::size_t>(span.length));
}

std::u16string Conversion::GetIMECode(int Index) const {
    if (Index < 0 || Index >= codesEndPoint_) return u"";
    return std::u16string(candidateText(Index));
}

void Conversion::PageDown() {
    // On the last collected page of an unfinished search, the next page is collected from the
    // saved cursor. Otherwise a page collected earlier is shown again.
    if (dispEndPoint_ == codesEndPoint_ - 1 && !searchDone_) {
        searchDone_ = true;
        helpText_.clear();
        int length = searchLen_;
        int found = 0;
        CodeTable::CodeMatches& matches = searchMatches_;
        while (length <= maxCode()) {
            const int p = matches.next(searchPos_ + 1);
            // A 0 here makes the first call at the next length start at position 1.
            searchPos_ = p;
            if (p == 0) {
                // The next length is searched from the start of the table.
                if (++length <= maxCode()) matches = table_.matches(length, currentCode_);
                continue;
            }
            collectCandidate(p, length, found);
            if (found == kCandidatesPerPage) {
                searchLen_ = length;
                searchDone_ = false;
                break;
            }
        }
        dispEndPoint_ = codesEndPoint_ - 1;
        // The new page is the last `found` candidates, which collectCandidate numbered 1 to found.
        dispStartPoint_ = codesEndPoint_ - found;
    } else if (dispEndPoint_ < codesEndPoint_ - 1) {
        helpText_.clear();
        const int e = dispEndPoint_;
        dispStartPoint_ = e + 1;
        dispEndPoint_ = std::min(e + kCandidatesPerPage, codesEndPoint_ - 1);
        for (int d = 1; d <= dispEndPoint_ - dispStartPoint_ + 1; ++d) {
            helpText_.push_back(u' ');
            appendNumber(helpText_, d);
            helpText_.push_back(u':');
            helpText_.append(candidateText(dispStartPoint_ + d - 1));
        }
    }
}

void Conversion::PageUp() {
    // Only pages after the first can go back. Collecting stops at nine per page, so every earlier
    // page holds nine: a page starting at 18 goes back to 9 through 17.
    if (dispStartPoint_ < kCandidatesPerPage) return;
    helpText_.clear();
    dispEndPoint_ = dispStartPoint_ - 1;
    dispStartPoint_ = dispEndPoint_ - (kCandidatesPerPage - 1);
    for (int d = 1; d <= kCandidatesPerPage; ++d) {
        helpText_.push_back(u' ');
        appendNumber(helpText_, d);
        helpText_.push_back(u':');
        helpText_.append(candidateText(dispStartPoint_ + d - 1));
    }
}

} // namespace kelvo::ime
