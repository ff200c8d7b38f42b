/*
 * Turns the exercise state into one clock tick's display: four figures (two per-minute speeds and
 * two percentages), each with a caption and a bar width, then the status text and, in a timed
 * speed test, the remaining time or the time-up flag.
 */
#include "ClockTick.h"

#include "core/text/Utf.h"

#include <cstdint>
#include <limits>

namespace kelvo::exercise {
namespace {

using text::decimal;

// Integer division whose failure (a divisor of 0) leaves the figure at 0.
int quotient(long long dividend, long long divisor) {
    // A zero divisor (no time yet, nothing typed, no model) gives 0. Results above the int32 range
    // are capped, and negative ones become 0. For example, 90 typed in 45 s gives 90*60/45 = 120.
    if (divisor == 0) return 0;
    long long q = dividend / divisor;
    if (q > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<int>(q < 0 ? 0 : q);
}

int barWidth(int value, int fullScale, int twipsPerUnit) {
    // Both scales end at kFullBarTwips: 200 per minute at 25 twips and 100% at 50 twips both make
    // 5000. So 120 per minute draws 3000, and anything at or past full scale draws the full bar.
    return value < fullScale ? value * twipsPerUnit : kFullBarTwips;
}

} // namespace

std::u16string signedText(int value) {
    // Negating through long long keeps the most negative int representable.
    return value < 0 ? u"-" + decimal(-static_cast<long long>(value)) : u" " + decimal(value);
}

TickFigures tickFigures(const ExerciseState& s, int modelSelStart) {
    TickFigures f;
    const long long typed = static_cast<long long>(s.CorrectCount) + s.WrongCount;
    f.values[0] = quotient(typed * 60, s.ElapsedSecs);
    f.values[1] = quotient(static_cast<long long>(s.CorrectCount) * 60, s.ElapsedSecs);
    f.values[2] = quotient(static_cast<long long>(s.CorrectCount) * 100, typed);
    if (s.WriteMode != Kind::FreeInput)
        f.values[3] = quotient(static_cast<long long>(modelSelStart) * 100, s.ModelLength);

    f.captions[0] = signedText(f.values[0]) + u"字/分钟";
    f.captions[1] = signedText(f.values[1]) + u"字/分钟";
    f.captions[2] = signedText(f.values[2]) + u"%";
    f.captions[3] = signedText(f.values[3]) + u"%";
    f.barWidths[0] = barWidth(f.values[0], 200, 25);
    f.barWidths[1] = barWidth(f.values[1], 200, 25);
    f.barWidths[2] = barWidth(f.values[2], 100, 50);
    f.barWidths[3] = barWidth(f.values[3], 100, 50);

    f.status = decimal(s.ElapsedSecs / 60) + u":" + decimal(s.ElapsedSecs % 60) + u"\r\n\r\n" +
               signedText(s.CorrectCount) + u"\r\n\r\n" + signedText(s.WrongCount);

    f.timed = s.isSpeedTest() && s.TimeLimited;
    if (f.timed) {
        // Once the limit is reached, timerCaption stays empty and timeUp is set instead.
        if (s.ElapsedSecs < s.TimeLimitSecs) {
            const int remaining = s.TimeLimitSecs - s.ElapsedSecs;
            f.timerCaption = decimal(remaining / 60) + u":" + decimal(remaining % 60);
        } else {
            f.timeUp = true;
        }
    }
    return f;
}

} // namespace kelvo::exercise
