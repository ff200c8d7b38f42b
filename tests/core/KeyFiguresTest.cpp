#include "core/results/KeyFigures.h"

#include "core/exercise/KeyCounting.h"

#include <gtest/gtest.h>

namespace kelvo::exercise {
namespace {

using ime::CommitWay;
using ime::KeyRole;
using results::KeyFigure;

constexpr int kSpace = 32, kBack = 8;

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

// A log as the learner typed it, each key `after` milliseconds after the one before.
struct Log {
    Log& key(int code, std::int64_t after = 200, KeyRole role = KeyRole::Typing) {
        now += after;
        log.key(now, code, role);
        return *this;
    }
    Log& letters(const char* keys, std::int64_t after = 200) {
        for (const char* c = keys; *c; ++c)
            key(*c, after);
        return *this;
    }
    Log& space() { return key(kSpace, 200, KeyRole::Space); }
    Log& codeBack() { return key(kBack, 200, KeyRole::CodeBackspace); }
    Log& back() { return key(kBack, 200, KeyRole::Backspace); }
    Log& commit(std::u16string text, CommitWay way = CommitWay::Space) {
        log.commit(now, {std::move(text), u"", 1, 0, way});
        return *this;
    }
    KeystrokeLog log;
    std::int64_t now = 0;
};

TEST(KeyFiguresTest, PressesErrorsAndTimesOfHandMadeLogs) {
    struct Case {
        const char* what;
        Log log;
        std::vector<KeyFigure> want; // key, presses, errors, timed, interval
    };
    std::vector<Case> cases;
    {
        Log l; // 工 by a and Space; the first key has no key before it
        l.letters("A", 0).space().commit(u"工");
        cases.push_back({"clean", l, {{kSpace, 1, 0, 1, 200}, {'A', 1, 0, 0, 0}}});
    }
    {
        Log l; // a wrong letter taken back while still a code: that letter is the error
        l.letters("A", 0).letters("S").codeBack().letters("D").space().commit(u"式");
        cases.push_back({"code backspace",
                         l,
                         {{kSpace, 1, 0, 1, 200},
                          {'A', 1, 0, 0, 0},
                          {'D', 1, 0, 1, 200},
                          {'S', 1, 1, 1, 200}}});
    }
    {
        Log l; // a committed character deleted: each key that made it, once
        l.letters("A", 0).letters("B").space().commit(u"式").back().back();
        cases.push_back({"committed text deleted",
                         l,
                         {{kSpace, 1, 1, 1, 200}, {'A', 1, 1, 0, 0}, {'B', 1, 1, 1, 200}}});
    }
    {
        Log l; // a phrase deleted character by character is one mistake of its keys; the
               // third Backspace reaches the character before it
        l.letters("A", 0).space().commit(u"工").letters("TRWU").commit(u"我们",
                                                                       CommitWay::Automatic);
        l.back().back().back();
        cases.push_back({"phrase deleted, then more",
                         l,
                         {{kSpace, 1, 1, 1, 200},
                          {'A', 1, 1, 0, 0},
                          {'R', 1, 1, 1, 200},
                          {'T', 1, 1, 1, 200},
                          {'U', 1, 1, 1, 200},
                          {'W', 1, 1, 1, 200}}});
    }
    {
        Log l; // the key that pushed 工 in begins the next code: Backspace takes it back
        l.letters("A", 0).letters("B").commit(u"工", CommitWay::NextKey).codeBack();
        cases.push_back({"next key pushes", l, {{'A', 1, 0, 0, 0}, {'B', 1, 1, 1, 200}}});
    }
    {
        Log l; // after a pause the key is pressed but not timed
        l.letters("A", 0).key('A', 200).key('A', kPauseMillis + 1);
        cases.push_back({"pause", l, {{'A', 3, 0, 1, 200}}});
    }
    {
        Log l; // 指法练习: s typed where a was due; 1 typed right where 1 was due
        l.letters("S", 0).letters("1");
        l.log.item(u"a", u"s");
        l.log.item(u"1", u"1");
        cases.push_back(
            {"code-typing items", l, {{'1', 1, 0, 1, 200}, {'A', 1, 1, 0, 0}, {'S', 1, 0, 0, 0}}});
    }
    {
        Log l; // a Chinese item is checked as text: no key is due
        l.letters("A", 0).space().commit(u"错");
        l.log.item(u"工", u"错");
        cases.push_back({"text items", l, {{kSpace, 1, 0, 1, 200}, {'A', 1, 0, 0, 0}}});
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
    EXPECT_EQ(keysOf(results::weakestKeys(keys, results::KeyMeasure::ErrorRate, 3)), "BDA");
    EXPECT_EQ(keysOf(results::weakestKeys(keys, results::KeyMeasure::MeanTime, 5)), "BEDA");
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
