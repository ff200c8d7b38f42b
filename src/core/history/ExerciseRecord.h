#pragma once
// What the learning history keeps of one exercise that ended with something typed.

#include "core/results/Advice.h"
#include "core/results/FigureCatalogue.h"
#include "core/results/KeyCounts.h"
#include "core/results/KeyFigures.h"
#include "core/results/Report.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::history {

// The name the history keeps for exercises typed through the desktop's input method ...
inline constexpr std::u16string_view kSystemImeName = u"系统输入法";
// ... and for those typed with no input method at all (Kelvo's off, the desktop's silent).
inline constexpr std::u16string_view kNoMethodName = u"直接输入";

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
    std::optional<results::KeyCounts> keys;
    // The fewest keys per character the exercise's text needs with its method; none for
    // free typing, or when unknown.
    std::optional<double> idealCodeLength;
    // Items typed with more keys than their shortest way (none when the keys were not seen).
    std::vector<results::Advice> advice;
    // Each key's presses, errors and times (none when the keys were not seen).
    std::vector<results::KeyFigure> keyFigures;
    bool operator==(const ExerciseRecord&) const = default;

    std::int32_t typed() const { return correct + wrong; }
};

// What the figures of a kept exercise are worked out from.
inline results::FigureInputs inputsOf(const ExerciseRecord& record) {
    return results::exerciseInputs(record.correct, record.wrong, record.seconds, record.keys,
                                   record.idealCodeLength);
}

} // namespace kelvo::history
