#include "EntryWays.h"

#include "Conversion.h"
#include "Marks.h"
#include "core/text/Cp936.h"

#include <algorithm>

namespace kelvo::ime {
namespace {

// The longest text a table entry can hold: its length mark is a single code.
constexpr int kLongestEntryText = 9;
// A candidate this many pages down is never worth paging to when nothing cheaper is known.
constexpr int kFarthestPage = 64;
// Candidates counted per code and length: no pick lies further down than this.
constexpr int kCountCap = kCandidatesPerPage * kFarthestPage;
constexpr int kPickOddity = 1;
constexpr int kShorterCodeOddity = 2;

int waitIndex(EntryWays::Waits w) {
    return static_cast<int>(w);
}

} // namespace

EntryWays::EntryWays(const CodeTable& table, int maxCode, std::u16string_view usedCodes)
    : table_(table), maxCode_(maxCode), codeLetter_(65536, false) {
    for (char16_t c : usedCodes)
        codeLetter_[c] = true;
    // One walk over the table: entry by entry, a code-length mark, the code, a
    // text-length mark, the text. A table that does not read so is looked up in full.
    longestFrom_.assign(65536, 0);
    inSomeEntry_.assign(65536, false);
    const std::u16string_view t = table_.text();
    for (std::size_t i = 0; i < t.size();) {
        const int codeLength = text::ansiValue(t[i]);
        const std::size_t textMark = i + 1 + static_cast<std::size_t>(std::max(codeLength, 0));
        if (codeLength <= 0 || textMark >= t.size()) {
            longestFrom_.assign(65536, kLongestEntryText);
            inSomeEntry_.assign(65536, true);
            break;
        }
        const int textLength = textLengthOf(t[textMark]);
        if (textLength <= 0 || textMark + 1 >= t.size()) {
            longestFrom_.assign(65536, kLongestEntryText);
            inSomeEntry_.assign(65536, true);
            break;
        }
        for (std::size_t k = textMark + 1;
             k < std::min(t.size(), textMark + 1 + static_cast<std::size_t>(textLength)); ++k)
            inSomeEntry_[t[k]] = true;
        std::uint8_t& longest = longestFrom_[t[textMark + 1]];
        longest = static_cast<std::uint8_t>(
            std::max(static_cast<int>(longest), std::min(textLength, kLongestEntryText)));
        i = textMark + 1 + static_cast<std::size_t>(textLength);
    }
}

bool EntryWays::commitsByItself(std::u16string_view code) {
    const auto known = byItself_.find(code);
    if (known != byItself_.end()) return known->second;
    // The engine looks at its first two candidates, as their texts end.
    CodeTable::CodeMatches matches = table_.matches(maxCode_, code);
    const std::u16string_view source = table_.text();
    const auto endsChinese = [&](int p) {
        const auto markAt = static_cast<std::size_t>(p) + static_cast<std::size_t>(maxCode_);
        if (markAt >= source.size()) return false;
        const int length = std::max(0, textLengthOf(source[markAt]));
        const std::size_t last =
            std::min(source.size() - 1, markAt + static_cast<std::size_t>(length));
        return length > 0 && text::isDoubleByte(source[last]);
    };
    const int first = matches.next(1);
    const int second = first == 0 ? 0 : matches.next(first + 1);
    const bool byItself = second == 0 || !(endsChinese(first) && endsChinese(second));
    byItself_.emplace(std::u16string(code), byItself);
    return byItself;
}

void EntryWays::consider(ItemWays& ways, int mark, const std::u16string& code) {
    const int length = static_cast<int>(code.size());
    if (length == 0 || length > maxCode_) return;
    const auto keep = [](std::array<std::optional<Choice>, 3>& into, const Choice& c) {
        std::optional<Choice>& best = into[static_cast<std::size_t>(waitIndex(c.waits))];
        if (!best || c.keys < best->keys || (c.keys == best->keys && c.oddity < best->oddity))
            best = c;
    };
    // Its own code first: what it costs bounds how far down a shorter code's list it pays
    // to page.
    int farthestRank = kCandidatesPerPage * kFarthestPage;
    for (int typed = length; typed >= 1; --typed) {
        const std::u16string_view letters =
            std::u16string_view(code).substr(0, static_cast<std::size_t>(typed));
        int rank = 0;
        rank = listedShorter(letters, length, farthestRank);
        if (rank < farthestRank)
            rank += table_.matches(length, letters).countBefore(mark, farthestRank - rank);
        // A shorter code lists the entry no earlier: none of them pays either.
        if (rank >= farthestRank) break;
        Choice c{std::u16string(letters), rank, typed + rank / kCandidatesPerPage, Waits::No,
                 (rank > 0 ? kPickOddity : 0) + (typed < length ? kShorterCodeOddity : 0)};
        if (typed >= maxCode_ && commitsByItself(letters)) {
            if (rank != 0) continue; // candidate 1 goes in before any other can be chosen
        } else if (rank % kCandidatesPerPage != 0) {
            c.keys += 1; // its digit
        } else {
            c.waits = typed >= maxCode_ ? Waits::ForLetter : Waits::ForSpace;
        }
        keep(ways.every, c);
        if (typed == length) {
            keep(ways.own, c);
            // A shorter code's pick pays only while its pages cost less than this does.
            farthestRank = std::min(farthestRank, kCandidatesPerPage * (c.keys + 2));
        }
    }
}

int EntryWays::listedShorter(std::u16string_view code, int length, int limit) {
    auto found = listed_.find(code);
    if (found == listed_.end())
        found = listed_.emplace(std::u16string(code), std::vector<int>()).first;
    std::vector<int>& counts = found->second; // from the code's own length up, held to the cap
    const int first = static_cast<int>(code.size());
    int sum = 0;
    for (int l = first; l < length && sum < limit; ++l) {
        const auto at = static_cast<std::size_t>(l - first);
        while (counts.size() <= at)
            counts.push_back(table_.matches(first + static_cast<int>(counts.size()), code)
                                 .countBefore(0, kCountCap));
        sum += counts[at];
    }
    return std::min(sum, limit);
}

const EntryWays::ItemWays& EntryWays::of(std::u16string_view item) {
    const auto found = ways_.find(item);
    if (found != ways_.end()) return found->second;
    ItemWays ways;
    const std::u16string_view source = table_.text();
    const char16_t mark = textLengthMark(static_cast<int>(item.size()));
    for (int p = table_.findText(mark, item, 1); p != 0; p = table_.findText(mark, item, p + 1)) {
        // p is the 1-based position of the text-length mark; the code is the run of code
        // letters before it, after its code-length mark.
        int b = p;
        while (b - 1 >= 1 && codeLetter_[source[static_cast<std::size_t>(b - 2)]])
            --b;
        const auto length = static_cast<std::size_t>(p - b);
        if (length == 0 || static_cast<int>(length) > maxCode_ || b < 2) continue;
        // A match inside a longer text (its mark preceded by letters of another entry)
        // is no entry of its own: the code-length mark must say this code's length.
        if (source[static_cast<std::size_t>(b - 2)] != codeLengthMark(static_cast<int>(length)))
            continue;
        consider(ways, b - 1,
                 std::u16string(source.substr(static_cast<std::size_t>(b - 1), length)));
    }
    return ways_.emplace(std::u16string(item), std::move(ways)).first->second;
}

} // namespace kelvo::ime
