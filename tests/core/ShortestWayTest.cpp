#include "core/ime/ShortestWay.h"

#include "support/EngineTyping.h"
#include "support/MethodFiles.h"
#include "support/TableText.h"

#include <gtest/gtest.h>
#include <random>

namespace kelvo::ime {
namespace {

using testing::entry;
using testing::u16;
using testing::u8;

const char* const kPunctuation = ". 。\n, ，\n^ ……\n\" “ ”\n";

// A shape code of four letters: short codes, full codes, phrases, a full code shared
// by two characters, and a code with eleven candidates (two pages).
std::u16string table() {
    std::u16string t = entry("r", "的") + entry("rqyy", "的") + entry("a", "工") +
                       entry("aaaa", "工") + entry("wq", "你") + entry("wqiy", "你") +
                       entry("trn", "我") + entry("trnt", "我") + entry("wu", "们") +
                       entry("wuxx", "们") + entry("trwu", "我们") + entry("kh", "中") +
                       entry("khk", "中") + entry("khkg", "中") + entry("lgyi", "国") +
                       entry("khlg", "中国") + entry("fghy", "甲") + entry("fghy", "乙");
    for (const char* text : {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "丁"})
        t += entry("zz", text);
    return t;
}

struct Planner {
    explicit Planner(std::u16string t = table())
        : method(t, 4, "abcdefghijklmnopqrstuvwxyz", "", kPunctuation),
          way(method->table(), method->MaxCode(), method->UsedCodes(), &method->punctuation()) {}
    Way through(const char* text, Ways ways = Ways::Every) {
        return way.through(u16(text), {}, ways);
    }
    testing::LoadedMethod method;
    ShortestWay way;
};

std::string keysOf(const Way& way) {
    std::string keys;
    for (const WayStep& step : way.steps)
        keys += (keys.empty() ? "" : " ") + u8(step.keys);
    return keys;
}

// The keys a plan writes, given to the real method as the input line gives them.
std::vector<testing::EngineKey> engineKeys(const Way& way) {
    std::vector<testing::EngineKey> keys;
    for (const WayStep& step : way.steps) {
        const bool code = !step.code.empty();
        for (char16_t k : step.keys) {
            if (k == u'_')
                keys.push_back({32, u' '});
            else if (k == u'>')
                keys.push_back({34, 0});
            else if (k == u'⌫')
                keys.push_back({8, 8});
            else if (code && k >= u'1' && k <= u'9')
                keys.push_back({k, k});
            else if (k >= u'a' && k <= u'z')
                keys.push_back({k - 32, k});
            else
                keys.push_back({0, k});
        }
    }
    return keys;
}

TEST(ShortestWayTest, EachItemTakesItsCheapestOwnCode) {
    struct Case {
        const char* item;
        const char* keys; // _ is Space, > Page Down
        WayKind kind;
    };
    const Case cases[] = {
        {"的", "r_", WayKind::ShortCode1},   // 一级简码 and Space, not rqyy
        {"你", "wq_", WayKind::ShortCode2},  // two letters and Space beat wqiy
        {"我", "trnt", WayKind::FullCode},   // a tie with trn and Space: the one that goes in
        {"国", "lgyi", WayKind::FullCode},   // a full code with one candidate goes in by itself
        {"乙", "fghy2", WayKind::Candidate}, // a full code shared: its digit
        {"甲", "fghy_", WayKind::FullCode},  // ... and Space for the first
        {"我们", "trwu", WayKind::Phrase},
        {"三", "zz3", WayKind::Candidate},
        {"丁", "zz>2", WayKind::Candidate}, // the eleventh: one page down, then 2
        {"。", ".", WayKind::Mark},
        {"……", "^", WayKind::Mark}, // a mark of two characters is one key
        {"x", "x", WayKind::NoCode},
        {"戊", "戊", WayKind::Untypable}, // no code in this table: one key, said so
    };
    for (const Case& c : cases) {
        Planner p;
        const Way way = p.through(c.item, Ways::OwnCodes);
        ASSERT_EQ(way.steps.size(), 1u) << c.item;
        EXPECT_EQ(u8(way.steps[0].keys), c.keys) << c.item;
        EXPECT_EQ(way.steps[0].kind, c.kind) << c.item;
        EXPECT_EQ(way.keys, static_cast<long long>(u16(c.keys).size())) << c.item;
    }
}

TEST(ShortestWayTest, APassageTakesTheFewestKeysOverAllSplits) {
    Planner p;
    // 我们 (trwu, 4) beats 我 + 们 (trn_ + wu_, 7); 中国 (khlg, 4) beats kh_ + lgyi (7).
    const Way way = p.through("我们的中国。\n", Ways::OwnCodes);
    EXPECT_EQ(keysOf(way), "trwu r_ khlg . \n");
    EXPECT_EQ(way.keys, 4 + 2 + 4 + 1 + 1);
    EXPECT_EQ(way.characters, 7);
    EXPECT_DOUBLE_EQ(way.codeLength(), 12.0 / 7);
    EXPECT_EQ(p.through("").codeLength(), 0.0);
}

// Every way the method allows, as code typists save keys: a pick from a shorter code's
// list, a candidate pushed in by the next key, the turns of the quote marks.
TEST(ShortestWayTest, EveryWayTheMethodAllowsCounts) {
    // x lists 1:弓 2:纟 3:给 4:比 5:从 6:张 7:红 (its own entry, then the two-letter codes).
    const std::u16string picks = entry("x", "弓") + entry("xa", "纟") + entry("xw", "给") +
                                 entry("xb", "比") + entry("xc", "从") + entry("xx", "张") +
                                 entry("xt", "红") + entry("r", "的") + entry("fghy", "甲") +
                                 entry("fghy", "乙") + entry("trwu", "我们");
    struct Case {
        const char* text;
        const char* keys;
    };
    const Case cases[] = {
        {"给张红", "x3 x6 x7"},  // prefix picks: 6 keys, not xw_ xx_ xt_ (9)
        {"给", "x3"},            // a pick beats its own code and Space
        {"的，", "r ,"},         // a mark pushes the waiting candidate in
        {"的的", "r_ r_"},       // a short code's letter would lengthen it: Space
        {"“的“", "\" r \"⌫ \""}, // the other form taken back in place of Space
        {"““", "\" \"⌫\""},      // ... or typed, taken back, and typed again
        {"我们3", "t_ 3"},       // a digit would pick: Space first
        {"的3", "r_ 3"},         // a digit would pick: Space first
        // With codes of their own only (a prefix lists 甲 first):
        {"甲甲", "fghy fghy_"}, // the second code's first letter pushes the first in
        {"甲乙", "fghy fghy2"}, // a full code waiting, pushed; the second picked
        {"“甲”“乙”", "\" fghy \" \" fghy2 \""},
    };
    for (const Case& c : cases) {
        Planner p(picks);
        const bool own = u16(c.text).find(u'甲') != std::u16string::npos;
        const Way way = p.through(c.text, own ? Ways::OwnCodes : Ways::Every);
        EXPECT_EQ(keysOf(way), c.keys) << c.text;
        long long keys = 0;
        for (const WayStep& step : way.steps)
            keys += step.keyCount;
        EXPECT_EQ(keys, way.keys) << c.text;
        // The plan is a real way: the method given its keys types the text.
        testing::EngineTyping typing(p.method.engine(), u16(c.text));
        const testing::EngineTyping::Outcome o = typing.replay(engineKeys(way));
        EXPECT_EQ(u8(o.typed), c.text);
        EXPECT_TRUE(o.done()) << c.text;
    }
}

TEST(ShortestWayTest, WhatTheMethodCannotTypeIsOneKeyAndSaidSo) {
    Planner p;
    const Way way = p.through("𠀀戊x");
    ASSERT_EQ(way.steps.size(), 3u);
    EXPECT_EQ(way.steps[0].kind, WayKind::Untypable); // one character outside the BMP
    EXPECT_EQ(way.steps[0].text.size(), 2u);
    EXPECT_EQ(way.steps[1].kind, WayKind::Untypable);
    EXPECT_EQ(way.steps[2].kind, WayKind::NoCode);
    EXPECT_EQ(way.keys, 3);
    EXPECT_EQ(way.characters, 3);
    EXPECT_EQ(wayName(WayKind::Untypable), u"无法输入");
}

// Each stretch from the start costs what planning it alone costs; cut into items, no step
// spans two.
TEST(ShortestWayTest, EveryStretchFromTheStartIsPlannedAsTheWholeIs) {
    Planner p;
    const std::u16string text = u16("我们的中国，甲乙的");
    const Way whole = p.way.through(text);
    for (std::size_t i = 0; i <= text.size(); ++i)
        EXPECT_EQ(whole.fewestKeysTo[i], p.way.through(std::u16string_view(text).substr(0, i)).keys)
            << i;
    const std::vector<std::size_t> cuts = {1, 2};
    const Way items = p.way.through(u16("我们"), cuts, Ways::OwnCodes);
    EXPECT_EQ(items.steps.size(), 2u); // not trwu: 我 and 们 are items of their own
    EXPECT_EQ(items.fewestKeysTo[1], 4);
    EXPECT_EQ(items.fewestKeysTo[2], 7);
}

TEST(ShortestWayTest, TheCheapestWayOfOneItemIsWhatCoachingShows) {
    Planner p;
    const WayStep step = p.way.cheapest(u"我们");
    EXPECT_EQ(step.code, u"trwu");
    EXPECT_EQ(step.keyCount, 4);
    EXPECT_EQ(p.way.cheapest(u"戊").kind, WayKind::NoCode);
    EXPECT_EQ(u8(p.way.cheapest(u"的").keys), "r_"); // its own code, committed
}

// A random small method: codes of a few letters, texts of a few characters, sometimes
// enough entries for a second page.
struct RandomMethod {
    explicit RandomMethod(std::mt19937& random) {
        maxCode = std::uniform_int_distribution(1, 3)(random);
        const std::u16string characters = u"甲乙丙丁";
        const int count = std::uniform_int_distribution(1, 4)(random) == 1
                              ? std::uniform_int_distribution(10, 24)(random)
                              : std::uniform_int_distribution(1, 9)(random);
        for (int e = 0; e < count; ++e) {
            std::string code;
            const int letters = std::uniform_int_distribution(1, maxCode)(random);
            for (int l = 0; l < letters; ++l)
                code.push_back(std::uniform_int_distribution(0, 1)(random) ? 'a' : 'b');
            std::u16string text;
            const int length = std::uniform_int_distribution(1, 2)(random);
            for (int c = 0; c < length; ++c)
                text.push_back(characters[std::uniform_int_distribution(0, 2)(random)]);
            table += entry(code, u8(text));
        }
        // Some marks, among them quotes that take turns.
        const char16_t marks[] = {u'，', u'“', u'”'};
        for (int c = std::uniform_int_distribution(1, 4)(random); c > 0; --c) {
            const int pick = std::uniform_int_distribution(0, 9)(random);
            text.push_back(pick < 7 ? characters[static_cast<std::size_t>(pick % 4)]
                                    : marks[static_cast<std::size_t>(pick - 7)]);
        }
    }
    int maxCode = 1;
    std::u16string table;
    std::u16string text;
};

// A random method loaded, its planner, and the real method to type its text with.
struct RandomRound {
    explicit RandomRound(std::mt19937& random)
        : m(random), method(m.table, m.maxCode, "ab", "", kPunctuation),
          planner(method->table(), method->MaxCode(), method->UsedCodes(), &method->punctuation()),
          typing(method.engine(), m.text) {}
    RandomMethod m;
    testing::LoadedMethod method;
    ShortestWay planner;
    testing::EngineTyping typing;
};

// The planner's fewest keys are what trying every key on the real method finds, and its
// way types the text when given to the method.
TEST(ShortestWayTest, FindsWhatTryingEveryKeyOnTheMethodFinds) {
    std::mt19937 random(20261214);
    int checked = 0;
    for (int round = 0; round < 200; ++round) {
        RandomRound r(random);
        const RandomMethod& m = r.m;
        const Way way = r.planner.through(m.text);
        // A character some entry holds but none types here (乙 of 乙乙 alone): the method
        // cannot type the text at all, and the plan counts it one key.
        const bool untypable =
            std::any_of(way.steps.begin(), way.steps.end(), [&](const WayStep& s) {
                return s.kind == WayKind::Untypable && m.table.find(s.text) != std::u16string::npos;
            });
        if (untypable) continue;
        ++checked;
        testing::EngineTyping& typing = r.typing;
        const std::optional<int> fewest = typing.fewestKeys(static_cast<int>(way.keys));
        ASSERT_TRUE(fewest) << "round " << round
                            << ": the plan's way was not found by trying: " << u8(m.text)
                            << " with " << keysOf(way) << " on " << u8(m.table);
        ASSERT_EQ(way.keys, *fewest)
            << "round " << round << ": " << u8(m.text) << " with " << keysOf(way)
            << ", tried: " << u8(typing.foundKeys()) << " on " << u8(m.table);
        const testing::EngineTyping::Outcome o = typing.replay(engineKeys(way));
        EXPECT_EQ(o.typed, m.text) << "round " << round << ": " << keysOf(way);
        EXPECT_TRUE(o.done()) << "round " << round;
        EXPECT_LE(way.keys, r.planner.through(m.text, {}, Ways::OwnCodes).keys)
            << "round " << round;
    }
    EXPECT_GT(checked, 100);
}

// However the text is typed with the method, it takes no fewer keys than the plan.
TEST(ShortestWayTest, NoWayTypedAtRandomBeatsThePlan) {
    std::mt19937 random(1214);
    int reached = 0;
    for (int round = 0; round < 150; ++round) {
        RandomRound r(random);
        const RandomMethod& m = r.m;
        const long long plan = r.planner.through(m.text).keys;
        testing::EngineTyping& typing = r.typing;
        for (int walk = 0; walk < 20; ++walk)
            if (const std::optional<int> keys = typing.randomWay(random, 40)) {
                ++reached;
                EXPECT_GE(*keys, plan) << "round " << round << ": " << u8(m.text);
            }
    }
    EXPECT_GT(reached, 300); // the walks do reach their texts
}

} // namespace
} // namespace kelvo::ime
