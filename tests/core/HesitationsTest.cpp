// 慢字 from a hand-made keystroke log: the time before each commit's first key, summed by
// text, the slowest first.
#include "core/exercise/Hesitations.h"

#include "support/TableText.h"

#include <gtest/gtest.h>

namespace kelvo::exercise {
namespace {

using ime::CommitWay;
using ime::KeyRole;
using testing::u8;

// Types `code` after `pause` milliseconds, a key every 100 ms, then Space commits `text`.
struct LogWriter {
    KeystrokeLog log;
    std::int64_t now = 0;
    void type(std::int64_t pause, const std::u16string& code, const std::u16string& text) {
        now += pause;
        for (char16_t letter : code) {
            log.key(now, letter, KeyRole::Typing);
            now += 100;
        }
        log.key(now, ' ', KeyRole::Space);
        log.commit(now, {text, code, 1, 0, CommitWay::Space});
    }
};

TEST(HesitationsTest, TheSlowCharactersComeFirstByTheirMeanPause) {
    LogWriter w;
    w.type(0, u"ab", u"的");      // the first: no key before it
    w.type(300, u"trn", u"我");   // 300 ms before its first key
    w.type(1500, u"wu", u"们");   // 1,500
    w.type(200, u"ab", u"的");    // 200
    w.type(2100, u"wu", u"们");   // 2,100: 们 means 1,800
    w.type(900, u"trn", u"我");   // 我 means 600
    w.type(60'000, u"ab", u"的"); // away, not thinking: not counted
    const std::vector<Hesitation> found = hesitationsIn(w.log);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], (Hesitation{u"我", u"trn", 2, 1200}));
    const std::vector<Hesitation> slow = slowest(found, 10);
    std::vector<std::string> order;
    for (const Hesitation& h : slow)
        order.push_back(u8(h.text) + " " + std::to_string(h.meanMillis()));
    EXPECT_EQ(order, (std::vector<std::string>{"们 1800", "我 600", "的 200"}));
    EXPECT_EQ(slowest(found, 1).size(), 1u);
    EXPECT_EQ(slowest(found, 10, 2).size(), 2u) << "的 was timed once";
}

TEST(HesitationsTest, ExercisesAddUpTextByText) {
    LogWriter first, second;
    first.type(0, u"a", u"工");
    first.type(400, u"b", u"了");
    second.type(0, u"a", u"工");
    second.type(800, u"b", u"了");
    second.type(100, u"a", u"工");
    std::vector<Hesitation> all = hesitationsIn(first.log);
    addHesitations(all, hesitationsIn(second.log));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], (Hesitation{u"了", u"b", 2, 1200}));
    EXPECT_EQ(all[1], (Hesitation{u"工", u"a", 1, 100}));
}

} // namespace
} // namespace kelvo::exercise
