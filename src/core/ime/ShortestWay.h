#pragma once
// The fewest keys Kelvo's own input method needs for a text with the loaded table: a
// shortest path over the text, each step typing one table entry (a character or a
// phrase), a punctuation mark, or a character as it is. It follows the method exactly:
//  - a code is typed whole, or only its first letters when the entry is among the
//    candidates of those (a "prefix pick": 全拼 wom and 3 for 我们);
//  - the candidates of a code come in the engine's order, nine to a page: Space or a
//    letter pushing commits candidate 1 of the page shown, a digit the others, Page Down
//    pages;
//  - a full code whose first two candidates are not both Chinese goes in by itself;
//  - candidate 1 waiting after a code costs nothing more when what comes next pushes it
//    in: a mark after any code, a code letter after a full code; else Space;
//  - a mark of two forms (“ ”) gives them in turn: the other form costs the key, Backspace
//    and the key again; pressed and taken back in place of Space, it pushes a waiting
//    candidate in and moves its turn on.
// What the method cannot type at all (a character with no code and no mark) counts one
// key, the fewest any typing takes; ASCII and line breaks are one key each.

#include "CodeTable.h"
#include "EntryWays.h"
#include "Punctuation.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvo::ime {

// What a step's way is, as code typists name it.
enum class WayKind : std::uint8_t {
    NoCode,         // one key of its own
    Mark,           // a punctuation key
    ShortCode1,     // 一级简码
    ShortCode2,     // 二级简码
    ShortCode3,     // 三级简码
    FullCode,       // 全码
    Phrase,         // 词组
    FirstCandidate, // 首选: a sound-based code's first candidate
    Candidate,      // 选重: a candidate other than the first
    Untypable,      // the method has no way to type it: counted as one key
};

// Its Chinese name, as the learner reads it.
std::u16string_view wayName(WayKind kind);

struct WayStep {
    std::u16string text;
    std::u16string code; // the letters typed; empty for what has no code
    // The keys in order: letters, ">" per Page Down, then "_" for Space or a digit (none
    // where the code went in by itself or the next key pushed it); "⌫" for Backspace.
    std::u16string keys;
    int keyCount = 0;
    int candidate = 1; // 1-based, over all pages
    WayKind kind = WayKind::NoCode;
    bool operator==(const WayStep&) const = default;
};

struct Way {
    std::vector<WayStep> steps;
    long long keys = 0;
    long long characters = 0; // as a reader counts them: a character outside the BMP is one
    // For each position of the text (UTF-16 units, 0 to its length): the fewest keys that
    // type the text up to there, its last candidate committed; -1 where it cannot be cut.
    std::vector<long long> fewestKeysTo;
    // The characters before each position, as `characters` counts them.
    std::vector<long long> charactersTo;
    // Keys per character; 0 for an empty text.
    double codeLength() const { return characters ? static_cast<double>(keys) / characters : 0; }
};

// Which ways the planner may take.
enum class Ways : std::uint8_t {
    Every,    // all the method allows: the bound no typing beats (理论码长)
    OwnCodes, // each entry by its own code, never picked from a shorter code's list: the
              // codes a learner is taught (编码提示, 编码建议)
};

class ShortestWay {
public:
    // `usedCodes` are the code letters: a code is the run of them before a text.
    // `marks` are the Chinese punctuation the method types with one key (none: every
    // mark is typed as it is, one key each).
    ShortestWay(const CodeTable& table, int maxCode, std::u16string_view usedCodes,
                const Punctuation* marks = nullptr);

    // `cuts` are positions no step may span (the ends of practice items, ascending);
    // with cuts, fewestKeysTo is told at them only.
    Way through(std::u16string_view text, std::span<const std::size_t> cuts = {},
                Ways ways = Ways::Every);
    // The cheapest way to type exactly `item` on its own by its own codes, committed;
    // NoCode when it has none (one key per character then).
    WayStep cheapest(std::u16string_view item);

private:
    WayStep stepOf(std::u16string_view item, const EntryWays::Choice& choice) const;
    // The key that types mark `mark`; 0 when none does (or it is a code letter).
    char16_t markKey(std::u16string_view mark) const;

    EntryWays entries_;
    const Punctuation* marks_;
    // The marks the method's punctuation types, by the key that types them.
    std::unordered_map<std::u16string, char16_t, EntryWays::TextHash, std::equal_to<>> markKeys_;
    std::vector<bool> startsMark_; // characters some mark begins with
};

} // namespace kelvo::ime
