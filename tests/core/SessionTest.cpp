#include "core/exercise/Session.h"

#include "support/ManualClock.h"

#include <gtest/gtest.h>

namespace kelvo::exercise {
namespace {

using ime::CommitWay;
using ime::KeyRole;

struct SessionFixture {
    SessionFixture() : session(clock) {}
    void start(Kind kind) {
        session.state().WriteMode = kind;
        session.begin(u"五笔", u"短文.txt");
    }
    testing::ManualClock clock;
    Session session;
};

TEST(SessionTest, KeysAndCommitsAreTimedFromTheStartAndOnlyWhileAnExerciseRuns) {
    SessionFixture f;
    f.session.keyPressed('A', KeyRole::Typing); // before any exercise: nobody's
    f.start(Kind::Article);
    f.clock.millis += 250;
    f.session.keyPressed('A', KeyRole::Typing);
    f.clock.millis += 100;
    f.session.keyPressed('B', KeyRole::Typing);
    f.session.keyPressed(' ', KeyRole::Space);
    f.session.committed({u"式", u"ab", 1, 0, CommitWay::Space});
    f.clock.millis += 400;
    f.session.keyPressed('C', KeyRole::Typing);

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
    f.session.state().CorrectCount = 3;
    f.session.state().WrongCount = 1;
    f.session.state().ElapsedSecs = 12;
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
    f.session.state().CorrectCount = 1;
    const auto record = f.session.end({}, {});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ime, kSystemImeName);
    f.start(Kind::Article); // the next exercise starts with Kelvo's method again
    EXPECT_FALSE(f.session.throughSystemIme());
}

} // namespace
} // namespace kelvo::exercise
