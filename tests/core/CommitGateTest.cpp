/*
 * Checks CommitGate, which decides how much of each commit from a desktop input method counts as
 * typed text. The caller passes every commit together with the composition shown at that moment
 * and whether focus left, and take returns what to keep. refuse nests like a counter, and a hold
 * gathers accepted commits until endHold hands them over.
 */
#include "core/text/CommitGate.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using kelvo::text::CommitGate;

namespace {

// One event from the desktop method: the text it committed, the composition it showed afterwards,
// and whether focus had left.
struct Event {
    std::u16string commit, composition;
    bool focusGone = false;
};

// One gate runs through all the events, since whether a commit is kept depends on the composition
// shown before it.
std::u16string takenFrom(const std::vector<Event>& events) {
    CommitGate gate;
    std::u16string taken;
    for (const Event& e : events)
        taken += gate.take(e.commit, e.composition, e.focusGone);
    return taken;
}

} // namespace

// What a line types of what a desktop method sends it, event by event.
TEST(CommitGateTest, TakesWhatWasPickedAndNoLettersNeverPicked) {
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::u16string taken;
    };
    // Bare letters equal to the composition last shown are dropped as a flush; letters that
    // differ, a pick and punctuation are all kept.
    const std::vector<Case> cases = {
        {"a pick", {{u"", u"xia"}, {u"", u"xia wu"}, {u"下午", u""}}, u"下午"},
        {"letters flushed on reset, as shown", {{u"", u"xia wu"}, {u"xia wu", u""}}, u""},
        {"letters that differ from those shown are typed",
         {{u"", u"xia"}, {u"xiawu", u""}},
         u"xiawu"},
        {"punctuation the method commits alone", {{u"，", u""}}, u"，"},
        {"a commit after the focus left while composing", {{u"", u"ni"}, {u"你", u"", true}}, u""},
        {"flushed letters, then a pick",
         {{u"", u"ni"}, {u"ni", u""}, {u"", u"hao"}, {u"好", u""}},
         u"好"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(takenFrom(c.events), c.taken) << c.what;
}

// Refusals count up: take returns nothing until each refuse(true) has been matched by a
// refuse(false).
TEST(CommitGateTest, RefusalsNest) {
    CommitGate gate;
    gate.refuse(true);
    gate.refuse(true);
    EXPECT_EQ(gate.take(u"你", u"", false), u"");
    gate.refuse(false);
    EXPECT_EQ(gate.take(u"你", u"", false), u"");
    gate.refuse(false);
    EXPECT_EQ(gate.take(u"你", u"", false), u"你");
}

// A prompt over the exercise holds what is committed; the composition shown when the hold
// began, committed as bare letters, is still none of it.
TEST(CommitGateTest, AHoldKeepsCommitsUntilItEnds) {
    CommitGate gate;
    EXPECT_EQ(gate.take(u"", u"xia wu", false), u"");
    gate.beginHold();
    // This marks the shown composition as dropped, so its letters, committed next, are discarded
    // instead of being held.
    gate.compositionDropped();
    EXPECT_EQ(gate.take(u"xia wu", u"", false), u"");
    EXPECT_EQ(gate.take(u"下午", u"", false), u"");
    EXPECT_EQ(gate.take(u"好", u"", false), u"");
    EXPECT_TRUE(gate.holding());
    EXPECT_EQ(gate.endHold(), u"下午好");
    EXPECT_FALSE(gate.holding());
    // endHold empties what was held, so a second call returns nothing.
    EXPECT_EQ(gate.endHold(), u"");
    EXPECT_EQ(gate.take(u"了", u"", false), u"了");
}
