#pragma once
// What the learning history keeps of one exercise that ended with something typed.

#include "core/results/Report.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::history {

// How often one expected item (a character, or a phrase in phrase practice) came up
// in an exercise and how often it was typed wrong; `code` is its full code in the
// exercise's input method.
struct ItemTally {
    std::u16string item;
    std::u16string code;
    std::int32_t seen = 0;
    std::int32_t missed = 0;
    bool operator==(const ItemTally&) const = default;
};

// The keys of an exercise typed with Kelvo's own method, counted: what its typing
// figures (击键, 码长, 键准, ...) are worked out from.
struct KeyCounts {
    std::int64_t keys = 0;
    std::int64_t typingMillis = 0;     // from the first key to the last
    std::int32_t codeBackspaces = 0;   // Backspace presses that removed code letters
    std::int32_t corrections = 0;      // Backspace presses that removed committed text
    std::int32_t picks = 0;            // candidates picked other than the first
    std::int64_t phraseCharacters = 0; // characters committed as part of a phrase
    bool operator==(const KeyCounts&) const = default;
};

struct ExerciseRecord {
    std::int64_t startedAt = 0; // seconds since 1970 (UTC)
    std::int32_t seconds = 0;   // typing time
    std::u16string ime;         // the input method's name
    std::int32_t kind = 0;      // 1 characters, 2 phrases, 3 article, 4 free typing
    bool test = false;          // a speed test
    std::u16string topic;       // the topic, the article's file name, or the task
    std::int32_t correct = 0;
    std::int32_t wrong = 0;
    std::vector<ItemTally> items; // kinds 1 to 3: the items met, with their misses
    // None when Kelvo did not see the keys (the desktop's input method typed, or the
    // record is older than the figures).
    std::optional<KeyCounts> keys;
    // The fewest keys per character the exercise's text needs with its method; none for
    // free typing, or when unknown.
    std::optional<double> idealCodeLength;
    bool operator==(const ExerciseRecord&) const = default;

    std::int32_t typed() const { return correct + wrong; }
};

// The figures of an exercise, as a test's report works them out.
inline results::Figures figuresOf(const ExerciseRecord& record) {
    return results::figuresOf(record.correct, record.wrong, record.seconds);
}

} // namespace kelvo::history
