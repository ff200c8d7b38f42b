/*
 * Tests the key-by-key fingering drill. drillState turns each key's figures from past rounds into
 * the keys already in the drill and the next key to join; drillProgress scores one key from 0 to
 * 1; drillPractice draws a list of items for the keys already in, favouring those not yet
 * mastered. The `round` helper builds KeyFigure values from presses, errors and a mean interval,
 * so each case gives its figures in the units the targets use.
 */
#include "core/exercise/FingeringDrill.h"

#include "core/keyboard/KeyNames.h"

#include <gtest/gtest.h>
#include <map>

namespace kelvo::exercise {
namespace {

using results::KeyFigure;

// A key's figures after a round: `presses` presses, `errors` wrong, `mean` ms apart.
KeyFigure round(char16_t letter, std::int64_t presses, std::int64_t errors, std::int64_t mean) {
    // The presses are also counted as the timed presses, and the summed interval is presses ×
    // mean. For example, 20 presses at 500 ms give 10000 ms over 20 timed presses.
    return {keyboard::keyOfCodeLetter(letter), presses, errors, presses, presses * mean};
}

std::u16string lettersOf(const DrillState& state) {
    std::u16string out;
    for (const DrillKey& k : state.in)
        out += k.letter;
    return out;
}

TEST(FingeringDrillTest, TheNextKeyJoinsOnlyWhenEveryKeyInReachesTheTarget) {
    struct Case {
        const char* what;
        std::vector<KeyFigure> figures;
        std::u16string in;
        char16_t next;
    };
    // The four starting keys at or within the targets: d's 1 error in 20 is 95 % right.
    const std::vector<KeyFigure> homeMastered = {round(u'f', 20, 0, 500), round(u'j', 20, 0, 500),
                                                 round(u'd', 20, 1, 550), round(u'k', 25, 0, 600)};
    std::vector<KeyFigure> slowD = homeMastered;
    // Only d's mean interval changes, to 900 ms, so d alone stops S from joining.
    slowD[2] = round(u'd', 20, 0, 900);
    std::vector<KeyFigure> fewS = homeMastered;
    fewS.push_back(round(u's', 10, 0, 400));
    std::vector<KeyFigure> sloppyS = homeMastered;
    sloppyS.push_back(round(u's', 40, 4, 400)); // 90 % right
    std::vector<KeyFigure> sl = homeMastered;
    sl.push_back(round(u's', 20, 0, 500));
    sl.push_back(round(u'l', 20, 0, 500));
    // Every key in kDrillOrder with 30 presses, no errors and 400 ms, which masters them all.
    std::vector<KeyFigure> all;
    for (char16_t letter : kDrillOrder)
        all.push_back(round(letter, 30, 0, 400));
    const Case cases[] = {
        {"a first drill", {}, u"fjdk", u's'},
        {"the home keys mastered", homeMastered, u"fjdks", u'l'},
        {"one home key too slow", slowD, u"fjdk", u's'},
        {"S pressed too seldom yet", fewS, u"fjdks", u'l'},
        {"S wrong too often", sloppyS, u"fjdks", u'l'},
        {"S and L mastered", sl, u"fjdksla", u';'},
    };
    for (const Case& c : cases) {
        const DrillState state = drillState(c.figures);
        EXPECT_EQ(lettersOf(state), c.in) << c.what;
        ASSERT_TRUE(state.next) << c.what;
        EXPECT_EQ(state.next->letter, c.next) << c.what;
    }
    // Once every key is in, there is no next key.
    const DrillState done = drillState(all);
    EXPECT_EQ(done.in.size(), kDrillOrder.size());
    EXPECT_FALSE(done.next);
}

// The numbers imply the targets: a 600 ms interval (600/900), 95 % right (0.9/0.95) and 20 presses
// (10 of 20 gives 0.5). The score is the lowest of the three ratios.
TEST(FingeringDrillTest, ProgressIsTheWeakestOfPressesAccuracyAndSpeed) {
    const KeyFigure slow = round(u'd', 20, 0, 900);
    const KeyFigure sloppy = round(u's', 40, 4, 400);
    const KeyFigure seldom = round(u's', 10, 0, 400);
    EXPECT_NEAR(drillProgress(&slow), 600.0 / 900, 1e-9);
    EXPECT_NEAR(drillProgress(&sloppy), 0.9 / 0.95, 1e-9);
    EXPECT_NEAR(drillProgress(&seldom), 0.5, 1e-9);
    EXPECT_EQ(drillProgress(nullptr), 0.0);
    // No timed presses give no speed, so the progress is 0 however many presses are right.
    const KeyFigure untimed{'A', 30, 0, 0, 0};
    EXPECT_EQ(drillProgress(&untimed), 0.0);
}

TEST(FingeringDrillTest, ThePracticeDrawsTheKeysInTheUnmasteredMostOften) {
    std::vector<KeyFigure> figures = {round(u'f', 20, 0, 500), round(u'j', 20, 0, 500),
                                      round(u'd', 20, 0, 500), round(u'k', 20, 0, 500)};
    // The four keys are at the targets, so S joins with no progress yet.
    const DrillState state = drillState(figures); // F J D K S; S new
    const std::vector<history::CodedItem> items = {{u"ｆ", u"f"}, {u"ｊ", u"j"}, {u"ｄ", u"d"},
                                                   {u"ｋ", u"k"}, {u"ｓ", u"s"}, {u"ｌ", u"l"},
                                                   {u"ｇ", u"g"}, {u"１", u"1"}};
    std::mt19937_64 random(3);
    constexpr int kDraws = 10000;
    const std::u16string list = drillPractice(state, items, kDraws, random);
    // 10000 single characters, two spaces apart, give 3 × 10000 − 2 units.
    ASSERT_EQ(list.size(), kDraws * 3u - 2);
    std::map<char16_t, int> drawn;
    for (std::size_t i = 0; i < list.size(); i += 3)
        ++drawn[list[i]];
    // ｌ, ｇ and １ belong to keys outside the drill, so only 5 keys are drawn.
    EXPECT_EQ(drawn.size(), 5u) << "keys not yet in are never drawn";
    // S weighs 4 (1 + 3 for no progress), each mastered key 1: S is half the list.
    EXPECT_NEAR(drawn[u'ｓ'] / double(kDraws), 0.5, 0.02);
    EXPECT_NEAR(drawn[u'ｆ'] / double(kDraws), 0.125, 0.015);
    // When no item belongs to a key in the drill, the practice is empty.
    EXPECT_EQ(drillPractice(state, {{u"ｌ", u"l"}}, 5, random), u"");
}

} // namespace
} // namespace kelvo::exercise
