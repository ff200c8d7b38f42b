#pragma once
// The fewest keys through a text found the slow way, every split tried, from a plain list
// of table entries: what the planner's shortest path is checked against.

#include "core/ime/Marks.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::testing {

struct PlainEntry {
    std::u16string code;
    std::u16string text;
};

// The table text the engine reads for these entries.
inline std::u16string tableOf(const std::vector<PlainEntry>& entries) {
    std::u16string table;
    for (const PlainEntry& e : entries) {
        table.push_back(ime::codeLengthMark(static_cast<int>(e.code.size())));
        table += e.code;
        table.push_back(ime::textLengthMark(static_cast<int>(e.text.size())));
        table += e.text;
    }
    return table;
}

// Entry i typed by its code: the letters, then Space or a digit (a Page Down per page
// before it), or nothing for a full code that is the only one of its code.
inline long long keysOfEntry(const std::vector<PlainEntry>& entries, std::size_t i, int maxCode) {
    long long rank = 0, count = 0;
    for (std::size_t j = 0; j < entries.size(); ++j) {
        if (entries[j].code != entries[i].code) continue;
        ++count;
        if (j < i) ++rank;
    }
    const auto letters = static_cast<long long>(entries[i].code.size());
    if (letters >= maxCode && count == 1) return letters;
    return letters + rank / 9 + 1;
}

// Every entry that starts the rest of the text is tried, and what follows it; each rest
// is worked out once (it is the same whatever came before).
inline long long bruteKeys(const std::vector<PlainEntry>& entries, int maxCode,
                           std::u16string_view text, std::vector<long long>& rests) {
    if (text.empty()) return 0;
    long long& known = rests[text.size()];
    if (known >= 0) return known;
    constexpr long long kNone = std::numeric_limits<long long>::max();
    long long best = kNone;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::u16string& t = entries[i].text;
        if (t.empty() || !text.starts_with(t)) continue;
        const long long rest = bruteKeys(entries, maxCode, text.substr(t.size()), rests);
        best = std::min(best, keysOfEntry(entries, i, maxCode) + rest);
    }
    // What no entry starts here is typed as it is.
    if (best == kNone) best = 1 + bruteKeys(entries, maxCode, text.substr(1), rests);
    known = best;
    return best;
}

inline long long bruteKeys(const std::vector<PlainEntry>& entries, int maxCode,
                           std::u16string_view text) {
    std::vector<long long> rests(text.size() + 1, -1);
    return bruteKeys(entries, maxCode, text, rests);
}

} // namespace kelvo::testing
