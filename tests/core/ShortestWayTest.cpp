#include "core/ime/ShortestWay.h"

#include "support/BruteWay.h"
#include "support/MethodFiles.h"
#include "support/TableText.h"

#include <gtest/gtest.h>
#include <random>

namespace kelvo::ime {
namespace {

using testing::entry;
using testing::u16;
using testing::u8;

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
    Planner()
        : method(table(), 4, "abcdefghijklmnopqrstuvwxyz", "", ". 。\n, ，\n^ ……\n"),
          way(method->table(), method->MaxCode(), method->UsedCodes(), &method->punctuation()) {}
    Way through(const char* text) { return way.through(u16(text)); }
    testing::LoadedMethod method;
    ShortestWay way;
};

TEST(ShortestWayTest, EachItemTakesItsCheapestCode) {
    struct Case {
        const char* item;
        const char* keys; // _ is Space, > Page Down
        WayKind kind;
    };
    const Case cases[] = {
        {"的", "r_", WayKind::ShortCode1},   // 一级简码 and Space, not rqyy
        {"你", "wq_", WayKind::ShortCode2},  // two letters and Space beat wqiy
        {"我", "trn_", WayKind::ShortCode3}, // a tie with trnt: the first found
        {"国", "lgyi", WayKind::FullCode},   // a full code with one candidate goes in by itself
        {"乙", "fghy2", WayKind::Candidate}, // a full code shared: its digit
        {"甲", "fghy_", WayKind::FullCode},  // ... and Space for the first
        {"我们", "trwu", WayKind::Phrase},
        {"三", "zz3", WayKind::Candidate},
        {"丁", "zz>2", WayKind::Candidate}, // the eleventh: one page down, then 2
        {"。", ".", WayKind::Mark},
        {"……", "^", WayKind::Mark}, // a mark of two characters is one key
        {"x", "x", WayKind::NoCode},
        {"戊", "戊", WayKind::NoCode}, // no code in this table
    };
    for (const Case& c : cases) {
        Planner p;
        const Way way = p.through(c.item);
        ASSERT_EQ(way.steps.size(), 1u) << c.item;
        EXPECT_EQ(u8(way.steps[0].keys), c.keys) << c.item;
        EXPECT_EQ(way.steps[0].kind, c.kind) << c.item;
        EXPECT_EQ(way.keys, static_cast<long long>(u16(c.keys).size())) << c.item;
    }
}

TEST(ShortestWayTest, APassageTakesTheFewestKeysOverAllSplits) {
    Planner p;
    // 我们 (trwu, 4) beats 我 + 们 (trn_ + wu_, 7); 中国 (khlg, 4) beats kh_ + lgyi (7).
    const Way way = p.through("我们的中国。\n");
    std::vector<std::string> keys;
    for (const WayStep& step : way.steps)
        keys.push_back(u8(step.keys));
    EXPECT_EQ(keys, (std::vector<std::string>{"trwu", "r_", "khlg", ".", "\n"}));
    EXPECT_EQ(way.keys, 4 + 2 + 4 + 1 + 1);
    EXPECT_EQ(way.characters, 7);
    EXPECT_DOUBLE_EQ(way.codeLength(), 12.0 / 7);
    EXPECT_EQ(p.through("").codeLength(), 0.0);
}

TEST(ShortestWayTest, TheCheapestWayOfOneItemIsWhatCoachingShows) {
    Planner p;
    const WayStep step = p.way.cheapest(u"我们");
    EXPECT_EQ(step.code, u"trwu");
    EXPECT_EQ(step.keyCount, 4);
    EXPECT_EQ(p.way.cheapest(u"戊").kind, WayKind::NoCode);
}

// Random small tables and texts: the shortest path finds what trying every split finds.
TEST(ShortestWayTest, FindsWhatTryingEverySplitFinds) {
    std::mt19937 random(20261213);
    const std::u16string characters = u"甲乙丙丁"; // 丁 never has a code
    for (int round = 0; round < 400; ++round) {
        const int maxCode = std::uniform_int_distribution(1, 3)(random);
        std::vector<testing::PlainEntry> entries;
        const int count = std::uniform_int_distribution(1, 14)(random);
        for (int e = 0; e < count; ++e) {
            testing::PlainEntry entry;
            const int letters = std::uniform_int_distribution(1, maxCode)(random);
            for (int l = 0; l < letters; ++l)
                entry.code.push_back(std::uniform_int_distribution(0, 1)(random) ? u'a' : u'b');
            const int length = std::uniform_int_distribution(1, 3)(random);
            for (int c = 0; c < length; ++c)
                entry.text.push_back(characters[std::uniform_int_distribution(0, 2)(random)]);
            entries.push_back(std::move(entry));
        }
        std::u16string text;
        for (int c = std::uniform_int_distribution(0, 7)(random); c > 0; --c)
            text.push_back(characters[std::uniform_int_distribution(0, 3)(random)]);
        const CodeTable table(testing::tableOf(entries), maxCode, u"ab");
        ShortestWay way(table, maxCode, u"ab");
        const Way found = way.through(text);
        ASSERT_EQ(found.keys, testing::bruteKeys(entries, maxCode, text))
            << "round " << round << ": " << u8(text) << " on " << u8(testing::tableOf(entries));
        long long stepKeys = 0;
        std::u16string stepText;
        for (const WayStep& step : found.steps) {
            stepKeys += step.keyCount;
            stepText += step.text;
        }
        EXPECT_EQ(stepKeys, found.keys) << "round " << round;
        EXPECT_EQ(stepText, text) << "round " << round;
    }
}

} // namespace
} // namespace kelvo::ime
