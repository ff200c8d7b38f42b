#pragma once
// The keys of a keystroke log, counted as the typing figures need them.

#include "KeystrokeLog.h"
#include "core/results/KeyFigures.h"
#include "core/results/TypingFigures.h"

#include <vector>

namespace kelvo::exercise {

results::KeyCounts countsOf(const KeystrokeLog& log);

// A key pressed longer than this after the one before was a pause, not typing: it gets
// no time.
constexpr std::int64_t kPauseMillis = 3000;

// Each key's figures in key order. Presses are the keys that type or choose (letters,
// digits, punctuation, Space); an error is a press taken back (a code letter by
// Backspace, a committed text by deleting it: each of its keys) or, for a checked item
// whose code is its keys, the due key where another was typed (one press and one error
// of the due key). Each press is timed from the key before, pauses left out.
std::vector<results::KeyFigure> keyFiguresOf(const KeystrokeLog& log);

inline results::TypingFigures figuresOf(const KeystrokeLog& log, long long characters) {
    return results::figuresOf(countsOf(log), characters);
}

} // namespace kelvo::exercise
