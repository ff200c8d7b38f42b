#pragma once
// The keys of a keystroke log, counted as the typing figures need them.

#include "KeystrokeLog.h"
#include "core/results/TypingFigures.h"

namespace kelvo::exercise {

results::KeyCounts countsOf(const KeystrokeLog& log);

inline results::TypingFigures figuresOf(const KeystrokeLog& log, long long characters) {
    return results::figuresOf(countsOf(log), characters);
}

} // namespace kelvo::exercise
