#include "core/exercise/KeyCounting.h"

#include <gtest/gtest.h>

namespace kelvo::exercise {
namespace {

using results::FigureText;
using results::TypingFigures;

using ime::CommitWay;
using ime::KeyRole;

// A log written as the learner typed: "k" keys of a role at a time, commits between.
struct Script {
    Script& keys(const char* letters, std::int64_t everyMillis = 250,
                 KeyRole role = KeyRole::Typing) {
        for (const char* c = letters; *c; ++c) {
            log.key(now, *c, role);
            now += everyMillis;
        }
        return *this;
    }
    Script& key(KeyRole role) {
        log.key(now, 0, role);
        now += 250;
        return *this;
    }
    Script& commit(std::u16string text, int candidate = 1, int page = 0) {
        log.commit(now, {std::move(text), u"", candidate, page, CommitWay::Space});
        return *this;
    }
    KeystrokeLog log;
    std::int64_t now = 0;
};

TEST(TypingFiguresTest, FiguresOfHandMadeLogs) {
    struct Case {
        const char* what;
        Script script;
        long long characters;
        TypingFigures want;
    };
    std::vector<Case> cases;
    {
        Script s; // 我们 by one full code, 的 by r and Space: 6 keys in 1.25 s
        s.keys("trwu").commit(u"我们").keys("r").key(KeyRole::Space).commit(u"的");
        cases.push_back(
            {"phrase and short code", s, 3, {6, 1.25, 6 / 1.25, 2.0, 0, 0, 1.0, 0, 2.0 / 3}});
    }
    {
        Script s; // a wrong code letter taken back: 退格 1, 5 keys for one character
        s.keys("ax").key(KeyRole::CodeBackspace).keys("b").key(KeyRole::Space).commit(u"式");
        cases.push_back({"code backspace", s, 1, {5, 1.0, 5.0, 5.0, 1, 0, 0.8, 0, 0}});
    }
    {
        Script s; // two characters, one typed again after Backspace: 回改 1
        s.keys("a").key(KeyRole::Space).commit(u"工").key(KeyRole::Backspace);
        s.keys("a").key(KeyRole::Space).commit(u"工");
        // 5 keys over 2 characters: 码长 2.5; 键准 (5 - 0 - 1 × 2.5) / 5
        cases.push_back({"correction", s, 2, {5, 1.0, 5.0, 2.5, 0, 1, 0.5, 0, 0}});
    }
    {
        Script s; // candidate 2, then candidate 1 of the second page: two 选重
        s.keys("zz2").commit(u"二", 2).keys("zz>1").commit(u"十", 1, 1).keys("a ").commit(u"工");
        cases.push_back({"picks", s, 3, {9, 2.0, 4.5, 3.0, 0, 0, 1.0, 2, 0}});
    }
    cases.push_back({"nothing typed", Script{}, 0, {}});
    for (const Case& c : cases) {
        const TypingFigures got = figuresOf(c.script.log, c.characters);
        EXPECT_EQ(got.keys, c.want.keys) << c.what;
        EXPECT_DOUBLE_EQ(got.seconds, c.want.seconds) << c.what;
        EXPECT_DOUBLE_EQ(got.keysPerSecond, c.want.keysPerSecond) << c.what;
        EXPECT_DOUBLE_EQ(got.codeLength, c.want.codeLength) << c.what;
        EXPECT_EQ(got.codeBackspaces, c.want.codeBackspaces) << c.what;
        EXPECT_EQ(got.corrections, c.want.corrections) << c.what;
        EXPECT_DOUBLE_EQ(got.keyAccuracy, c.want.keyAccuracy) << c.what;
        EXPECT_EQ(got.picks, c.want.picks) << c.what;
        EXPECT_DOUBLE_EQ(got.phraseShare, c.want.phraseShare) << c.what;
    }
}

TEST(TypingFiguresTest, WasteBeyondTheKeysLeavesNoNegativeAccuracy) {
    Script s; // every key wasted and more: Backspaces over text typed elsewhere
    s.key(KeyRole::Backspace).key(KeyRole::Backspace).keys("a");
    EXPECT_EQ(figuresOf(s.log, 1).keyAccuracy, 0.0);
}

TEST(TypingFiguresTest, TextsShowWhatIsKnownAndADashForTheRest) {
    TypingFigures f;
    f.keysPerSecond = 3.456;
    f.codeLength = 2.4;
    f.keyAccuracy = 0.926;
    f.phraseShare = 0.35;
    f.picks = 2;
    const std::vector<FigureText> want = {
        {u"击键", u"3.46"}, {u"码长", u"2.40/2.13"}, {u"退格", u"0"},  {u"回改", u"0"},
        {u"键准", u"93%"},  {u"选重", u"2"},         {u"打词", u"35%"}};
    EXPECT_EQ(results::figureTexts(f, 2.129, true), want);
    // Free typing has no model; the desktop's method hides the keys.
    EXPECT_EQ(results::figureTexts(f, std::nullopt, true)[1].value, u"2.40/—");
    const std::vector<FigureText> blind = results::figureTexts(f, 2.129, false);
    EXPECT_EQ(blind[0].value, u"—");
    EXPECT_EQ(blind[1].value, u"—/2.13");
    EXPECT_EQ(blind[6].value, u"—");
}

} // namespace
} // namespace kelvo::exercise
