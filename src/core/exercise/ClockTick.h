#pragma once
// What one tick of the one-second clock shows: the four figures as captions and bar
// widths, the status text, and in a timed test the remaining time.

#include "ExerciseState.h"

#include <array>
#include <string>

namespace kelvo::exercise {

constexpr int kFullBarTwips = 5000;

struct TickFigures {
    std::array<int, 4> values{}; // speed, effective speed, correct ratio, position ratio
    std::array<std::u16string, 4> captions;
    std::array<int, 4> barWidths{}; // twips
    std::u16string status;          // time, correct count, wrong count
    bool timed = false;             // a timed speed test runs
    bool timeUp = false;            // ... and its time has run out
    std::u16string timerCaption;    // the remaining time while it has not
};

// The clock's figures as the state stands. `modelSelStart` is the start of the model
// line's selection.
TickFigures tickFigures(const ExerciseState& state, int modelSelStart);

// A number as the program writes counts: a space in place of the sign.
std::u16string signedText(int value);

} // namespace kelvo::exercise
