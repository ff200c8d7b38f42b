#pragma once
// The keys of a keystroke log, counted as the typing figures need them, and each key's
// figures. Both come from one replay of the log that follows every character of the input
// line back to the keys that typed it, so that deleting text charges exactly its keys.

#include "KeystrokeLog.h"
#include "core/keyboard/Fingers.h"
#include "core/results/KeyCounts.h"
#include "core/results/KeyFigures.h"

#include <functional>
#include <vector>

namespace kelvo::exercise {

// Which hand presses a key (a virtual-key code), as the keyboard's layout says.
using HandOf = std::function<keyboard::Hand(int keyCode)>;

// A key pressed longer than this after the one before was a pause, not typing: it gets
// no time.
constexpr std::int64_t kPauseMillis = 3000;

struct KeyTally {
    results::KeyCounts counts;
    // Each key's figures in key order. Presses are the keys that type or choose (letters,
    // digits, punctuation, Space); an error is a press taken back (a code letter by
    // Backspace; each key that typed committed text the learner removed, once) or, for a
    // checked item whose code is its keys, the due key where another was typed (one press
    // and one error of the due key). Each press is timed from the key before, pauses left
    // out.
    std::vector<results::KeyFigure> keyFigures;
};

// `handOf` gives the left and right keys; without it they are 0.
KeyTally tally(const KeystrokeLog& log, const HandOf& handOf = {});

inline results::KeyCounts countsOf(const KeystrokeLog& log, const HandOf& handOf = {}) {
    return tally(log, handOf).counts;
}
inline std::vector<results::KeyFigure> keyFiguresOf(const KeystrokeLog& log) {
    return tally(log).keyFigures;
}

} // namespace kelvo::exercise
