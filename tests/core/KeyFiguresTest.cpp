#include "core/results/KeyFigures.h"

#include "core/exercise/KeyCounting.h"
#include "core/keys/VirtualKeys.h"
#include "support/LogScript.h"

#include <gtest/gtest.h>

namespace kelvo::exercise {
namespace {

using ime::CommitWay;
using ime::KeyRole;
using results::KeyFigure;

constexpr int kSpace = 32;

} // namespace
} // namespace kelvo::exercise

namespace kelvo::results {
void PrintTo(const KeyFigure& f, std::ostream* out) {
    *out << "{key " << f.key << ", " << f.presses << " presses, " << f.errors << " errors, "
         << f.timedPresses << " timed, " << f.intervalMillis << " ms}";
}
} // namespace kelvo::results

namespace kelvo::exercise {
namespace {

using testing::LogScript;

TEST(KeyFiguresTest, PressesErrorsAndTimesOfHandMadeLogs) {
    struct Case {
        const char* what;
        LogScript log;
        std::vector<KeyFigure> want; // key, presses, errors, timed, interval
    };
    std::vector<Case> cases;
    {
        LogScript l; // 工 by a and Space; the first key has no key before it
        l.letters("a").space().commit(u"工");
        cases.push_back({"clean", l, {{kSpace, 1, 0, 1, 250}, {'A', 1, 0, 0, 0}}});
    }
    {
        LogScript l; // a wrong letter taken back while still a code: that letter is the error
        l.letters("as").codeBackspace().letters("d").space().commit(u"式");
        cases.push_back({"code backspace",
                         l,
                         {{kSpace, 1, 0, 1, 250},
                          {'A', 1, 0, 0, 0},
                          {'D', 1, 0, 1, 250},
                          {'S', 1, 1, 1, 250}}});
    }
    {
        LogScript l; // a committed character deleted: each key that made it, once
        l.letters("ab").space().commit(u"式").backspace().backspace();
        cases.push_back({"committed text deleted",
                         l,
                         {{kSpace, 1, 1, 1, 250}, {'A', 1, 1, 0, 0}, {'B', 1, 1, 1, 250}}});
    }
    {
        LogScript l; // a phrase deleted character by character is one mistake of its keys;
                     // the third Backspace reaches the character before it
        l.letters("a").space().commit(u"工").letters("trwu").commit(u"我们", CommitWay::Automatic);
        l.backspace().backspace().backspace();
        cases.push_back({"phrase deleted, then more",
                         l,
                         {{kSpace, 1, 1, 1, 250},
                          {'A', 1, 1, 0, 0},
                          {'R', 1, 1, 1, 250},
                          {'T', 1, 1, 1, 250},
                          {'U', 1, 1, 1, 250},
                          {'W', 1, 1, 1, 250}}});
    }
    {
        LogScript l; // Delete at the end and Backspace on an empty line take nothing back
        l.backspace().letters("trwu").commit(u"我们", CommitWay::Automatic);
        l.backspace(LogScript::kDelete);
        cases.push_back(
            {"keys that remove nothing",
             l,
             {{'R', 1, 0, 1, 250}, {'T', 1, 0, 1, 250}, {'U', 1, 0, 1, 250}, {'W', 1, 0, 1, 250}}});
    }
    {
        LogScript l; // a word deleted with Ctrl+Backspace: both commits' keys
        l.letters("a").space().commit(u"工").letters("trwu").commit(u"我们", CommitWay::Automatic);
        l.deleteWord(3);
        cases.push_back({"word deleted",
                         l,
                         {{kSpace, 1, 1, 1, 250},
                          {'A', 1, 1, 0, 0},
                          {'R', 1, 1, 1, 250},
                          {'T', 1, 1, 1, 250},
                          {'U', 1, 1, 1, 250},
                          {'W', 1, 1, 1, 250}}});
    }
    {
        LogScript l; // the first of two characters cut out of the middle: its keys only
        l.letters("a").space().commit(u"工").letters("b").space().commit(u"了").change(0, 1, u"");
        cases.push_back({"cut from the middle",
                         l,
                         {{kSpace, 2, 1, 2, 500}, {'A', 1, 1, 0, 0}, {'B', 1, 0, 1, 250}}});
    }
    {
        LogScript l; // the key that pushed 工 in begins the next code: Backspace takes it back
        l.letters("ab").commit(u"工", CommitWay::NextKey).codeBackspace();
        cases.push_back({"next key pushes", l, {{'A', 1, 0, 0, 0}, {'B', 1, 1, 1, 250}}});
    }
    {
        LogScript l; // a mark pushes 工 in and goes in after it: deleting the mark blames ','
        l.letters("a").key(vk::OemComma, KeyRole::Typing).commit(u"工", CommitWay::NextKey);
        l.direct(u"，").backspace();
        cases.push_back({"mark pushes", l, {{'A', 1, 0, 0, 0}, {vk::OemComma, 1, 1, 1, 250}}});
    }
    {
        LogScript l; // a code dropped with Esc: its letters are taken back
        l.letters("ab");
        l.log.codeDropped();
        cases.push_back({"code dropped", l, {{'A', 1, 1, 0, 0}, {'B', 1, 1, 1, 250}}});
    }
    {
        LogScript l; // after a pause the key is pressed but not timed
        l.letters("a", 0).letters("a", 200).letters("a", kPauseMillis + 1);
        cases.push_back({"pause", l, {{'A', 3, 0, 1, 200}}});
    }
    {
        LogScript l; // 指法练习: s typed where a was due; 1 typed right where 1 was due
        l.letters("s", 0).letters("1");
        l.log.item(u"a", u"s");
        l.log.item(u"1", u"1");
        cases.push_back(
            {"code-typing items", l, {{'1', 1, 0, 1, 250}, {'A', 1, 1, 0, 0}, {'S', 1, 0, 0, 0}}});
    }
    {
        LogScript l; // a Chinese item is checked as text: no key is due
        l.letters("a").space().commit(u"错");
        l.log.item(u"工", u"错");
        cases.push_back({"text items", l, {{kSpace, 1, 0, 1, 250}, {'A', 1, 0, 0, 0}}});
    }
    for (const Case& c : cases)
        EXPECT_EQ(keyFiguresOf(c.log.log), c.want) << c.what;
}

TEST(KeyFiguresTest, TheWeakestKeysAreTheWorstJudgedOnes) {
    const std::vector<KeyFigure> keys = {{'A', 20, 1, 20, 4000},   // 5 % errors, 200 ms
                                         {'B', 20, 6, 20, 12000},  // 30 %, 600 ms
                                         {'C', 4, 4, 4, 8000},     // too few presses to judge
                                         {'D', 10, 2, 10, 3000},   // 20 %, 300 ms
                                         {'E', 50, 0, 50, 20000}}; // 0 %, 400 ms
    auto keysOf = [](const std::vector<KeyFigure>& figures) {
        std::string out;
        for (const KeyFigure& f : figures)
            out += static_cast<char>(f.key);
        return out;
    };
    // Only weak keys: above 5 % errors (A at 5 % is not), above 1.2 times the mean time
    // (375 ms: B's 600 ms is, E's 400 ms is not).
    EXPECT_EQ(keysOf(results::weakestKeys(keys, results::KeyMeasure::ErrorRate, 3)), "BD");
    EXPECT_EQ(keysOf(results::weakestKeys(keys, results::KeyMeasure::ErrorRate, 1)), "B");
    EXPECT_EQ(keysOf(results::weakestKeys(keys, results::KeyMeasure::MeanTime, 5)), "B");
    // One judgement: 0 well, 0.5 where weak begins, 1 twice as far; none unjudged.
    const std::optional<double> mean = results::judgedMean(keys, results::KeyMeasure::MeanTime);
    EXPECT_DOUBLE_EQ(*results::badness(keys[0], results::KeyMeasure::ErrorRate, mean), 0.5);
    EXPECT_DOUBLE_EQ(*results::badness(keys[1], results::KeyMeasure::ErrorRate, mean), 1.0);
    EXPECT_DOUBLE_EQ(*results::badness(keys[4], results::KeyMeasure::ErrorRate, mean), 0.0);
    EXPECT_FALSE(results::badness(keys[2], results::KeyMeasure::ErrorRate, mean));
    EXPECT_DOUBLE_EQ(*results::badness(keys[1], results::KeyMeasure::MeanTime, mean), 1.0);
    // B is worst on both: the heaviest; E, slow but sure, weighs more than 1; A the least.
    const double a = results::practiceWeight(keys[0], keys);
    const double b = results::practiceWeight(keys[1], keys);
    const double c = results::practiceWeight(keys[2], keys);
    const double e = results::practiceWeight(keys[4], keys);
    EXPECT_DOUBLE_EQ(a, 1.0);
    EXPECT_DOUBLE_EQ(c, 1.0);
    EXPECT_GT(b, e);
    EXPECT_GT(e, 1.0);
}

TEST(KeyFiguresTest, MergingAddsTheSameKeyAndKeepsKeyOrder) {
    std::vector<KeyFigure> all = {{'B', 1, 0, 1, 100}};
    results::mergeKeyFigures(all, {{'C', 2, 1, 2, 300}, {'A', 1, 1, 0, 0}, {'B', 3, 1, 2, 500}});
    EXPECT_EQ(
        all, (std::vector<KeyFigure>{{'A', 1, 1, 0, 0}, {'B', 4, 1, 3, 600}, {'C', 2, 1, 2, 300}}));
}

} // namespace
} // namespace kelvo::exercise
