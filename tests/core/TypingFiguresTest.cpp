#include "core/exercise/KeyCounting.h"
#include "core/results/FigureCatalogue.h"
#include "support/LogScript.h"

#include <gtest/gtest.h>
#include <ostream>
#include <set>

namespace kelvo::results {
void PrintTo(const KeyCounts& c, std::ostream* out) {
    *out << "{";
    for (const CountColumn& column : kCountColumns)
        *out << column.name << " " << c.*column.count << ", ";
    *out << "}";
}
} // namespace kelvo::results

namespace kelvo::exercise {
namespace {

using ime::CommitWay;
using ime::KeyRole;
using results::Figure;
using results::KeyCounts;
using testing::LogScript;

// The counts of the learner's typing, worked out by hand from each script.
TEST(TypingFiguresTest, CountsOfTypingAsItHappens) {
    struct Case {
        const char* what;
        LogScript script;
        // keys, ms, 退格, 回改, 选重, phrase chars, standing chars, left, right, dropped
        KeyCounts want;
    };
    std::vector<Case> cases;
    {
        LogScript s; // 我们 by one full code, 的 by r and Space: 6 keys in 1.25 s
        s.letters("trwu").commit(u"我们", CommitWay::Automatic).letters("r").space().commit(u"的");
        cases.push_back({"phrase and short code", s, {6, 1250, 0, 0, 0, 2, 3}});
    }
    {
        LogScript s; // a wrong code letter taken back: 退格 1
        s.letters("ax").codeBackspace().letters("b").space().commit(u"式");
        cases.push_back({"code backspace", s, {5, 1000, 1, 0, 0, 0, 1}});
    }
    {
        LogScript s; // Backspace twice on an empty line, then Backspace takes 工 back: one 回改
        s.backspace().backspace().letters("a").space().commit(u"工").backspace();
        s.letters("a").space().commit(u"工");
        cases.push_back({"only what removes text is a correction", s, {7, 1500, 0, 1, 0, 0, 1}});
    }
    {
        LogScript s; // Delete at the end of an article removes nothing
        s.letters("trwu").commit(u"我们", CommitWay::Automatic).backspace(LogScript::kDelete);
        s.letters("r").space().commit(u"的").backspace(LogScript::kDelete);
        cases.push_back({"Delete at the end", s, {8, 1750, 0, 0, 0, 2, 3}});
    }
    {
        LogScript s; // Ctrl+Backspace empties the line after 我们的: three characters back
        s.letters("trwu").commit(u"我们", CommitWay::Automatic).letters("r").space().commit(u"的");
        s.deleteWord(3);
        cases.push_back({"a word deleted", s, {7, 1500, 0, 3, 0, 0, 0}});
    }
    {
        LogScript s; // two characters selected and typed over by 工: two back
        s.letters("a").space().commit(u"工").letters("a").space().commit(u"工");
        s.change(0, 2, u"");
        cases.push_back({"a selection cut", s, {4, 750, 0, 2, 0, 0, 0}});
    }
    {
        // trwu r␣ aaw Esc, four Backspaces, then trwu r␣ aawt: 我们的工作, of which 我们 and
        // 工作 are phrases; the deleted 我们 counts nowhere.
        LogScript s;
        s.letters("trwu").commit(u"我们", CommitWay::Automatic).letters("r").space().commit(u"的");
        s.letters("aaw");
        s.log.codeDropped(); // Esc, no key of its own: the letters are taken back
        s.backspace().backspace().backspace().backspace();
        s.letters("trwu").commit(u"我们", CommitWay::Automatic).letters("r").space().commit(u"的");
        s.letters("aawt").commit(u"工作", CommitWay::Automatic);
        cases.push_back({"commits taken back", s, {23, 5500, 0, 3, 0, 4, 5, 0, 0, 3}});
    }
    {
        LogScript s; // candidate 2, then candidate 1 of the second page; the first taken back
        s.letters("zz").pick(2).commit(u"二", CommitWay::Digit, 2).backspace();
        s.letters("zz").pick(2).commit(u"二", CommitWay::Digit, 2);
        s.letters("zz").key(34, KeyRole::Paging).pick(1).commit(u"十", CommitWay::Digit, 1, 1);
        cases.push_back({"picks that stand", s, {11, 2500, 0, 1, 2, 0, 2}});
    }
    {
        LogScript s; // a practice item checked and cleared: its text stays typed
        s.letters("trwu").commit(u"我们", CommitWay::Automatic).cleared();
        s.letters("a").space().commit(u"工").cleared();
        cases.push_back({"items cleared by the check", s, {6, 1250, 0, 0, 0, 2, 3}});
    }
    cases.push_back({"nothing typed", LogScript{}, {}});
    for (const Case& c : cases)
        EXPECT_EQ(countsOf(c.script.log), c.want) << c.what;
}

TEST(TypingFiguresTest, EachHandCountsTheKeysItsFingersPress) {
    LogScript s;
    s.letters("trwu").commit(u"我们", CommitWay::Automatic).letters("k").space().commit(u"中");
    const HandOf hands = [](int key) {
        switch (key) {
        case 'T':
        case 'R':
        case 'W': return keyboard::Hand::Left;
        case 'U':
        case 'K': return keyboard::Hand::Right;
        default: return keyboard::Hand::None; // the thumbs' Space
        }
    };
    const KeyCounts counts = countsOf(s.log, hands);
    EXPECT_EQ(counts.leftKeys, 3);
    EXPECT_EQ(counts.rightKeys, 2);
    EXPECT_EQ(countsOf(s.log).leftKeys, 0); // no layout, no hands
}

// The figures a learner reads, from counts worked out by hand.
TEST(FigureCatalogueTest, FiguresOfHandMadeCounts) {
    struct Case {
        const char* what;
        results::FigureInputs inputs;
        std::vector<results::FigureText> want;
    };
    const auto inputs = [](std::int64_t characters, std::optional<KeyCounts> keys,
                           std::optional<double> ideal) {
        return results::exerciseInputs(characters, 0, 60, keys, ideal);
    };
    const Case cases[] = {
        {"typed with Kelvo's method",
         // 60 keys in 20 s for 25 characters, 2 code Backspaces, 2 characters taken back at
         // 60 / 27 keys each: 键准 (60 − 2 − 4.44) / 60; 10 of 20 standing characters in
         // phrases.
         inputs(25,
                KeyCounts{.keys = 60,
                          .typingMillis = 20000,
                          .codeBackspaces = 2,
                          .corrections = 2,
                          .picks = 1,
                          .phraseCharacters = 10,
                          .typedCharacters = 20,
                          .leftKeys = 36,
                          .rightKeys = 12},
                2.1),
         {{u"击键", u"3.00"},
          {u"码长", u"2.40/2.10"},
          {u"效率", u"88%"},
          {u"退格", u"2"},
          {u"回改", u"2"},
          {u"键准", u"89%"},
          {u"选重", u"1"},
          {u"打词", u"50%"},
          {u"左右手", u"75:25"}}},
        {"nothing typed yet",
         inputs(0, KeyCounts{}, std::nullopt),
         {{u"击键", u"—"},
          {u"码长", u"—/—"},
          {u"效率", u"—"},
          {u"退格", u"0"},
          {u"回改", u"0"},
          {u"键准", u"—"},
          {u"选重", u"0"},
          {u"打词", u"—"},
          {u"左右手", u"—"}}},
        {"the desktop's method: no keys, no 理论码长",
         inputs(25, std::nullopt, std::nullopt),
         {{u"击键", u"—"},
          {u"码长", u"—/—"},
          {u"效率", u"—"},
          {u"退格", u"—"},
          {u"回改", u"—"},
          {u"键准", u"—"},
          {u"选重", u"—"},
          {u"打词", u"—"},
          {u"左右手", u"—"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(results::lineTexts(c.inputs), c.want) << c.what;
}

TEST(FigureCatalogueTest, EfficiencyIsHeldTo100PercentWhenOtherTextWasTyped) {
    // Wrong characters typed with fewer keys than the model's text needs.
    const auto in =
        results::exerciseInputs(1, 3, 5, KeyCounts{.keys = 8, .typingMillis = 2000}, 2.25);
    EXPECT_EQ(results::figureValue(Figure::Efficiency, in), 1.0);
}

TEST(FigureCatalogueTest, TextTypedAndTakenBackIsWaste) {
    // 我们的 by 7 keys, all deleted with Ctrl+Backspace: nothing stands, every key wasted.
    EXPECT_EQ(results::figureValue(
                  Figure::KeyAccuracy,
                  results::exerciseInputs(
                      0, 0, 5, KeyCounts{.keys = 7, .typingMillis = 1500, .corrections = 3}, {})),
              0.0);
    // More waste than keys (code Backspaces besides) is no accuracy below 0.
    EXPECT_EQ(
        results::figureValue(
            Figure::KeyAccuracy,
            results::exerciseInputs(
                1, 0, 5,
                KeyCounts{.keys = 3, .typingMillis = 500, .codeBackspaces = 2, .corrections = 2},
                {})),
        0.0);
}

// Several exercises taken together: their counts add, and the figures are of the sums.
TEST(FigureCatalogueTest, ExercisesTakenTogetherAddTheirCounts) {
    results::FigureInputs day =
        results::exerciseInputs(40, 0, 60, KeyCounts{.keys = 100, .typingMillis = 20000}, 2.0);
    day += results::exerciseInputs(60, 0, 60, KeyCounts{.keys = 140, .typingMillis = 60000}, 2.5);
    day += results::exerciseInputs(50, 0, 60, std::nullopt, std::nullopt);
    EXPECT_DOUBLE_EQ(*results::figureValue(Figure::Speed, day), 150.0 / 3);
    EXPECT_DOUBLE_EQ(*results::figureValue(Figure::KeysPerSecond, day), 240.0 / 80);
    EXPECT_DOUBLE_EQ(*results::figureValue(Figure::CodeLength, day), 240.0 / 100);
    EXPECT_DOUBLE_EQ(*results::figureValue(Figure::IdealCodeLength, day),
                     (2.0 * 40 + 2.5 * 60) / 100);
}

// Every figure has what every reader of the catalogue needs.
TEST(FigureCatalogueTest, EveryFigureIsNamedOnceWithWhatItsReadersNeed) {
    std::set<std::u16string_view> captions;
    for (const results::FigureDef& def : results::figureCatalogue()) {
        EXPECT_TRUE(captions.insert(def.caption).second) << "a caption twice";
        EXPECT_FALSE(def.header.empty());
        EXPECT_GT(def.columnWidth, 0);
        EXPECT_EQ(&results::figureDef(def.id), &def);
    }
}

} // namespace
} // namespace kelvo::exercise
