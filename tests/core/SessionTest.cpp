#include "core/exercise/Session.h"

#include "support/ManualClock.h"
#include "support/MethodFiles.h"
#include "support/TableText.h"

#include <gtest/gtest.h>

namespace kelvo::exercise {
namespace {

using ime::CommitWay;
using ime::KeyRole;

struct SessionFixture {
    SessionFixture() : session(clock) {}
    void start(Kind kind) {
        ExerciseState setUp;
        setUp.WriteMode = kind;
        session.begin(setUp, u"五笔", u"短文.txt");
    }
    void typed(int right, int wrong = 0) {
        session.charactersJudged({.rightAdded = right, .wrongAdded = wrong});
    }
    testing::ManualClock clock;
    Session session;
};

TEST(SessionTest, KeysAndCommitsAreTimedFromTheStartAndOnlyWhileAnExerciseRuns) {
    SessionFixture f;
    f.session.keyPressed('A', KeyRole::Typing, true); // before any exercise: nobody's
    f.start(Kind::Article);
    f.clock.millis += 250;
    f.session.keyPressed('A', KeyRole::Typing, true);
    f.clock.millis += 100;
    f.session.keyPressed('B', KeyRole::Typing, true);
    f.session.keyPressed(' ', KeyRole::Space, true);
    f.session.committed({u"式", u"ab", 1, 0, CommitWay::Space});
    f.clock.millis += 400;
    f.session.keyPressed('C', KeyRole::Typing, true);

    const KeystrokeLog& log = f.session.keystrokes();
    ASSERT_EQ(log.keys().size(), 4u);
    EXPECT_EQ(log.keys()[0], (LoggedKey{250, 'A', KeyRole::Typing}));
    EXPECT_EQ(log.keys()[3], (LoggedKey{750, 'C', KeyRole::Typing}));
    ASSERT_EQ(log.commits().size(), 1u);
    EXPECT_EQ(log.commits()[0].millis, 350);
    EXPECT_EQ(log.commits()[0].firstKey, 0u); // its keys: A B Space
    EXPECT_EQ(log.commits()[0].keyCount, 3);

    f.start(Kind::Article); // a new exercise starts its own log
    EXPECT_TRUE(f.session.keystrokes().keys().empty());
}

TEST(SessionTest, TheRecordIsGivenOnceAndOnlyWhenSomethingWasTyped) {
    SessionFixture f;
    f.start(Kind::Characters);
    EXPECT_FALSE(f.session.end({}, {})); // nothing typed
    f.start(Kind::Characters);
    f.typed(3, 1);
    for (int second = 0; second < 12; ++second)
        f.session.tick(0);
    Attempts attempts;
    attempts.count(u"工", true);
    attempts.count(u"式", false);
    const auto codeOf = [](const std::u16string& item) { return item == u"式" ? u"aa" : u"?"; };
    const std::optional<history::ExerciseRecord> record = f.session.end(attempts, codeOf);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->startedAt, f.clock.wall);
    EXPECT_EQ(record->ime, u"五笔");
    EXPECT_EQ(record->topic, u"短文.txt");
    EXPECT_EQ(record->kind, 1);
    EXPECT_EQ(record->seconds, 12);
    EXPECT_EQ(record->correct, 3);
    EXPECT_EQ(record->wrong, 1);
    // Only the missed item's code is looked up.
    const std::vector<history::ItemTally> items = {{u"工", u"", 1, 0}, {u"式", u"aa", 1, 1}};
    EXPECT_EQ(record->items, items);
    EXPECT_FALSE(f.session.end(attempts, codeOf)); // once
}

TEST(SessionTest, TextFromTheDesktopsInputMethodIsKeptUnderItsName) {
    SessionFixture f;
    f.start(Kind::Article);
    f.session.typedThroughSystemIme();
    f.typed(1);
    const auto record = f.session.end({}, {});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ime, kSystemImeName);
    f.start(Kind::Article); // the next exercise starts with Kelvo's method again
    EXPECT_FALSE(f.session.throughSystemIme());
}

} // namespace
} // namespace kelvo::exercise

namespace kelvo::exercise {
namespace {

// The task-finished prompt waits while the clock goes on firing: the exercise's time, and
// with it its speed, stay as they were at its last character.
TEST(SessionTest, AFinishedExercisesTimeStopsAtItsLastCharacter) {
    SessionFixture f;
    f.start(Kind::Characters);
    f.typed(3);
    f.session.tick(0);
    f.session.tick(0);
    ASSERT_TRUE(f.session.end({}, {}));
    const TickFigures atEnd = f.session.figuresNow(0);
    for (int second = 0; second < 10; ++second)
        EXPECT_EQ(f.session.tick(0).status, atEnd.status);
    EXPECT_EQ(f.session.state().ElapsedSecs, 2);
    EXPECT_EQ(atEnd.values[0], 90); // 3 characters in 2 seconds
}

// 暂停 holds a practice article's clock until the next key typed: no ticks count, and the
// keys after it are timed as if the pause had not been. A speed test cannot be paused.
TEST(SessionTest, APauseHoldsAnArticlesClockUntilTheNextKey) {
    SessionFixture f;
    f.start(Kind::Article);
    f.clock.millis += 1000;
    f.session.keyPressed('A', KeyRole::Typing, true);
    f.session.tick(0);
    ASSERT_TRUE(f.session.pause());
    EXPECT_TRUE(f.session.paused());
    for (int second = 0; second < 30; ++second) {
        f.clock.millis += 1000;
        f.session.tick(0);
    }
    EXPECT_EQ(f.session.state().ElapsedSecs, 1);
    f.session.keyPressed('B', KeyRole::Typing, true); // the next key goes on
    EXPECT_FALSE(f.session.paused());
    f.session.tick(0);
    EXPECT_EQ(f.session.state().ElapsedSecs, 2);
    ASSERT_EQ(f.session.keystrokes().keys().size(), 2u);
    EXPECT_EQ(f.session.keystrokes().keys()[1].millis, 1000) << "the pause is no typing time";

    f.start(Kind::Characters);
    EXPECT_FALSE(f.session.pause()) << "a practice of items has nothing to pause";
    ExerciseState test;
    test.WriteMode = Kind::Article;
    test.TestMode = Mode::SpeedTest;
    f.session.begin(test, u"五笔", u"测试.txt");
    EXPECT_FALSE(f.session.pause()) << "a speed test's minutes run on";
    f.session.tick(0);
    EXPECT_EQ(f.session.state().ElapsedSecs, 1);
}

TEST(SessionTest, AnExerciseTypedWithinItsFirstSecondLastedThatSecond) {
    SessionFixture f;
    f.start(Kind::Characters);
    f.typed(3);
    const auto record = f.session.end({}, {});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->seconds, 1);
    EXPECT_EQ(f.session.figuresNow(0).values[0], 180); // the pane says what the history keeps
}

// Kelvo knows no 理论码长 of the desktop's method; with its own, 理论码长 is over what was typed.
TEST(SessionTest, TheTheoreticalCodeLengthIsOfKelvosMethodAndWhatWasTyped) {
    testing::LoadedMethod method(testing::entry("a", "工") + testing::entry("bbbb", "了"));
    ime::ShortestWay way(method->table(), method->MaxCode(), method->UsedCodes());
    SessionFixture f;
    f.start(Kind::Article);
    f.session.setIdealKeys(IdealKeys::plan(way, Kind::Article, u"工了"));
    EXPECT_FALSE(f.session.idealCodeLength()); // nothing typed yet
    f.typed(1);
    EXPECT_DOUBLE_EQ(*f.session.idealCodeLength(), 2.0); // a and Space
    f.typed(1);
    EXPECT_DOUBLE_EQ(*f.session.idealCodeLength(), 2.0); // a_ b_: 了 is first in b's list
    f.session.typedThroughSystemIme();
    EXPECT_FALSE(f.session.idealCodeLength());
    EXPECT_FALSE(f.session.figureInputs().keys);
    const auto record = f.session.end({}, {});
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->idealCodeLength);
}

// An exercise's keys, commits and the line's changes are kept in the order they happened,
// and only while it has not ended.
TEST(SessionTest, TheLinesChangesAndTheMethodsEventsAreKeptInOrder) {
    SessionFixture f;
    f.start(Kind::Article);
    f.session.keyPressed('A', ime::KeyRole::Typing, true);
    f.session.keyPressed(' ', ime::KeyRole::Space, true);
    f.session.committed({u"工", u"a", 1, 0, CommitWay::Space});
    f.session.edited({0, 0, 1, true});
    f.session.keyPressed(188, ime::KeyRole::Typing, true);
    f.session.typedDirectly(u"，");
    f.session.edited({1, 0, 1, true});
    f.session.codeDropped();
    using K = KeystrokeLog::EntryKind;
    std::vector<K> kinds;
    for (const KeystrokeLog::Entry& e : f.session.keystrokes().order())
        kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Key, K::Key, K::Commit, K::Edit, K::Key, K::Direct, K::Edit,
                                     K::Drop}));
    f.typed(2);
    ASSERT_TRUE(f.session.end({}, {}));
    f.session.edited({0, 2, 0, true}); // after the end: nobody's
    EXPECT_EQ(f.session.keystrokes().edits().size(), 2u);
}

} // namespace
} // namespace kelvo::exercise

namespace kelvo::exercise {
namespace {

// The checks' verdicts are the only way the counts change: an item counts as long as it
// is, or not at all when it is to be typed again; characters taken out of the line give
// back what they counted, never below nothing.
TEST(SessionTest, VerdictsChangeTheCountsAndANewExerciseStartsFromNothing) {
    SessionFixture f;
    ExerciseState setUp;
    setUp.WriteMode = Kind::Phrases;
    setUp.ItemStep = 4;
    setUp.CorrectCount = 7; // a set-up's counts are not read
    setUp.HintCode = u"old";
    f.session.begin(setUp, u"五笔", u"二字词");
    EXPECT_EQ(f.session.state().CorrectCount, 0);
    EXPECT_EQ(f.session.state().HintCode, u"");
    EXPECT_EQ(f.session.state().ItemStep, 4);

    f.session.itemJudged(u"ab", u"ab", true, 2);
    f.session.itemJudged(u"cd", u"cx", false, 0); // typed again
    f.session.itemJudged(u"cd", u"cx", false, 2); // let pass, wrong
    EXPECT_EQ(f.session.state().CorrectCount, 2);
    EXPECT_EQ(f.session.state().WrongCount, 2);
    EXPECT_EQ(f.session.state().ExpectedText, u"cd");
    EXPECT_EQ(f.session.state().TypedText, u"cx");
    EXPECT_FALSE(f.session.state().LastItemRight);
    ASSERT_EQ(f.session.keystrokes().items().size(), 3u);
    EXPECT_EQ(f.session.keystrokes().items()[1].typed, u"cx");

    f.session.charactersJudged({.rightTaken = 5, .wrongTaken = 1, .rightAdded = 1});
    EXPECT_EQ(f.session.state().CorrectCount, 1);
    EXPECT_EQ(f.session.state().WrongCount, 1);

    f.session.stop();
    EXPECT_FALSE(f.session.state().running());
    EXPECT_EQ(f.session.state().CorrectCount, 0);
    EXPECT_EQ(f.session.state().TaskTitle, u"停止");
}

} // namespace
} // namespace kelvo::exercise
