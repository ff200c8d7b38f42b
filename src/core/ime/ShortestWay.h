#pragma once
// The fewest keys Kelvo's own input method needs for a text with the loaded table: a
// shortest path over the text, where each step types one table entry (a character or
// a phrase) by one of its codes. A code costs its letters and the keys that commit it
// as the method does: Space for candidate 1, a digit for 2 to 9, Page Down before the
// digit for each page beyond the first, nothing when a full code has one candidate
// and goes in by itself. What has no code (punctuation, spaces, line breaks, letters)
// costs one key.

#include "CodeTable.h"
#include "Punctuation.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvo::ime {

// What a step's shortest way is, as code typists name it.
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
};

// Its Chinese name, as the learner reads it.
std::u16string_view wayName(WayKind kind);

struct WayStep {
    std::u16string text;
    std::u16string code; // empty for NoCode
    std::u16string keys; // the keys in order: letters, then "_" for Space, a digit, ">" per page
    int keyCount = 0;
    int candidate = 1; // 1-based, over all pages
    WayKind kind = WayKind::NoCode;
    bool operator==(const WayStep&) const = default;
};

struct Way {
    std::vector<WayStep> steps;
    long long keys = 0;
    long long characters = 0; // of the text, spaces and line breaks included
    // Keys per character; 0 for an empty text.
    double codeLength() const { return characters ? static_cast<double>(keys) / characters : 0; }
};

class ShortestWay {
public:
    // `usedCodes` are the code letters: a code is the run of them before a text.
    // `marks` are the Chinese punctuation the method types with one key (none: every
    // mark is typed as it is, one key each).
    ShortestWay(const CodeTable& table, int maxCode, std::u16string_view usedCodes,
                const Punctuation* marks = nullptr);

    Way through(std::u16string_view text);
    // The cheapest single step that types exactly `item`; NoCode when it has no code
    // (one key per character then).
    WayStep cheapest(std::u16string_view item);

private:
    struct Option {
        std::u16string code;
        int rank = 0;  // 0-based among the entries of the same code
        int count = 0; // entries of that code
    };
    const std::vector<Option>& optionsOf(std::u16string_view item);
    WayStep stepFor(std::u16string_view item, const Option& option) const;

    const CodeTable& table_;
    const Punctuation* marks_;
    int maxCode_;
    std::vector<bool> codeLetter_;
    // The longest entry text that starts with each character: no longer text starting
    // there is looked up.
    std::vector<std::uint8_t> longestFrom_;
    std::unordered_map<std::u16string, std::vector<Option>> options_;
};

} // namespace kelvo::ime
