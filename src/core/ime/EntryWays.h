#pragma once
// The ways of typing one text that the code table holds (a character or a phrase) with
// Kelvo's own input method: each of its codes typed whole, or only its first letters where
// the entry is among their candidates; its place in that list (the engine's order, nine
// to a page); and how it goes in (a digit, by itself, or waiting for Space or the next
// key). What the shortest way over a text is made of (ShortestWay.h).

#include "CodeTable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvo::ime {

class EntryWays {
public:
    // `usedCodes` are the code letters: a code is the run of them before a text.
    EntryWays(const CodeTable& table, int maxCode, std::u16string_view usedCodes);

    // How a code typed for an entry leaves its candidate.
    enum class Waits : std::uint8_t {
        No,        // committed by a digit, or by itself
        ForSpace,  // candidate 1 of a code shorter than full: Space, or a mark, pushes it
        ForLetter, // candidate 1 of a full code: Space, a mark, or the next code's letter
    };
    // One way to type one entry: the letters typed and the keys before the candidate is in.
    struct Choice {
        std::u16string typed;
        int rank = 0; // 0-based over all pages
        int keys = 0; // letters, Page Downs and the digit
        Waits waits = Waits::No;
        // Among ways of as many keys, the plan takes the plainest: its own code before a
        // shorter one's list, candidate 1 before a pick.
        int oddity = 0;
    };
    // The cheapest choice of each kind of wait, of every way and of own codes only.
    struct ItemWays {
        std::array<std::optional<Choice>, 3> every;
        std::array<std::optional<Choice>, 3> own;
    };
    const ItemWays& of(std::u16string_view item);

    // Looked up by string views: the planner asks for every stretch of the text.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view s) const {
            return std::hash<std::u16string_view>{}(s);
        }
    };

    int maxCode() const { return maxCode_; }
    bool isCodeLetter(char16_t c) const { return codeLetter_[c]; }
    // Some entry's text holds the character: else the method cannot type it at all.
    bool inSomeEntry(char16_t c) const { return inSomeEntry_[c]; }
    // No entry text starting with the character is longer than this.
    std::size_t longestFrom(char16_t c) const { return longestFrom_[c]; }

private:
    // The ways of typing the entry whose code-length mark is at `mark` (from 1).
    void consider(ItemWays& ways, int mark, const std::u16string& code);
    // A full code goes in by itself: one candidate, or two not both Chinese.
    bool commitsByItself(std::u16string_view code);
    // How many candidates `code` lists with codes shorter than `length` (at most `limit`).
    int listedShorter(std::u16string_view code, int length, int limit);

    const CodeTable& table_;
    int maxCode_;
    std::vector<bool> codeLetter_;
    std::vector<std::uint8_t> longestFrom_;
    std::vector<bool> inSomeEntry_;
    template <typename Value>
    using TextMap = std::unordered_map<std::u16string, Value, TextHash, std::equal_to<>>;
    TextMap<ItemWays> ways_;
    TextMap<bool> byItself_;
    // Per code: how many candidates it lists of each length from its own up.
    TextMap<std::vector<int>> listed_;
};

} // namespace kelvo::ime
