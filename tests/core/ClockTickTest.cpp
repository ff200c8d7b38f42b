/*
 * Checks tickFigures, which turns an ExerciseState into four figures, their bar widths and
 * captions, a status text and, for timed tests, a countdown. The four figures are speed, correct
 * speed, accuracy and how far into the model the learner is. The helper tick adds the second
 * before computing, as the session does, so figures are always made for at least one second.
 */
#include "core/exercise/ClockTick.h"

#include "support/TableText.h"

#include <gtest/gtest.h>

namespace kelvo::exercise {
namespace {

using testing::u8;

// One tick as the session runs it: a second more, then the figures.
TickFigures tick(ExerciseState& s, int modelSelStart) {
    s.ElapsedSecs += 1;
    return tickFigures(s, modelSelStart);
}

TEST(ClockTickTest, FirstTickWithNothingTyped) {
    ExerciseState s;
    s.WriteMode = Kind::Characters;
    s.ModelLength = 100;
    TickFigures f = tick(s, 0);
    EXPECT_EQ(s.ElapsedSecs, 1);
    EXPECT_EQ(f.values, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(u8(f.captions[0]), " 0字/分钟");
    EXPECT_EQ(u8(f.captions[1]), " 0字/分钟");
    EXPECT_EQ(u8(f.captions[2]), " 0%");
    EXPECT_EQ(u8(f.captions[3]), " 0%");
    // The status is minutes:seconds, then the correct count, then the wrong count, separated by
    // blank lines; seconds are not zero-padded.
    EXPECT_EQ(u8(f.status), "0:1\r\n\r\n 0\r\n\r\n 0");
    EXPECT_FALSE(f.timed);
}

TEST(ClockTickTest, NinetyTypedTenWrongInAMinute) {
    ExerciseState s;
    s.WriteMode = Kind::Phrases;
    s.ElapsedSecs = 59;
    s.CorrectCount = 80;
    s.WrongCount = 10;
    s.ModelLength = 1000;
    TickFigures f = tick(s, 300);
    // At 60 seconds, 90 were typed per minute and 80 correct per minute; accuracy is 80/90 = 88.9,
    // cut to 88 percent, and position is 300 of 1000, or 30 percent.
    EXPECT_EQ(f.values, (std::array<int, 4>{90, 80, 88, 30}));
    // Speed bars take 25 units per value and percentage bars take 50, so 90 gives 2250 and 88
    // gives 4400.
    EXPECT_EQ(f.barWidths, (std::array<int, 4>{2250, 2000, 4400, 1500}));
    EXPECT_EQ(u8(f.captions[0]), " 90字/分钟");
    EXPECT_EQ(u8(f.status), "1:0\r\n\r\n 80\r\n\r\n 10");
}

TEST(ClockTickTest, BarsStopAtFullScale) {
    ExerciseState s;
    s.WriteMode = Kind::FreeInput;
    s.CorrectCount = 500;
    s.ModelLength = 10;
    TickFigures f = tick(s, 50);
    EXPECT_EQ(f.values[0], 30000);
    // 500 in one second is 30000 per minute, so its bar stops at 5000, the same width a 100
    // percent accuracy bar reaches.
    EXPECT_EQ(f.barWidths[0], 5000);
    EXPECT_EQ(f.barWidths[2], 5000);
    EXPECT_EQ(f.values[3], 0); // no position ratio in free input
    EXPECT_EQ(u8(f.captions[0]), " 30000字/分钟");
}

TEST(ClockTickTest, TimedTestCountsDown) {
    ExerciseState s;
    s.WriteMode = Kind::Article;
    s.TestMode = 1;
    s.TimeLimited = true;
    s.TimeLimitSecs = 60;
    s.ModelLength = 10;
    TickFigures f = tick(s, 0);
    // The remaining time is TimeLimitSecs minus ElapsedSecs: 60 - 1 = 59.
    EXPECT_EQ(u8(f.timerCaption), "0:59");
    for (int i = 2; i <= 59; ++i)
        f = tick(s, 0);
    EXPECT_EQ(u8(f.timerCaption), "0:1");
    EXPECT_FALSE(f.timeUp);
    f = tick(s, 0);
    // At the 60th tick no time remains, so timeUp is set.
    EXPECT_TRUE(f.timeUp);
    // A ten-minute test after the first tick.
    ExerciseState t = s;
    t.ElapsedSecs = 0;
    t.TimeLimitSecs = 600;
    // 600 - 1 = 599 seconds, shown as 9:59.
    EXPECT_EQ(u8(tick(t, 0).timerCaption), "9:59");
    // A kind-1 practice whose group value happens to be 1 is no test.
    ExerciseState u = s;
    u.WriteMode = Kind::Characters;
    // TestMode is the same but the mode is Characters, and timed stays false, so a test also needs
    // Article mode.
    EXPECT_FALSE(tick(u, 0).timed);
}

} // namespace
} // namespace kelvo::exercise
