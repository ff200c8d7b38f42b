/*
 * Checks adviseOn, which reads a KeystrokeLog of commits and, using a ShortestWay built from the
 * loaded table, lists each item typed with more keys than its shortest way. Also checks keysOf,
 * which spells out the keys behind one commit, and mergeAdvice, which adds up advice from several
 * exercises. Coach logs each commit's keys before the commit itself, as the input method reports
 * them.
 */
#include "core/exercise/CodeAdvice.h"

#include "support/MethodFiles.h"
#include "support/TableText.h"

#include <gtest/gtest.h>

namespace kelvo::exercise {
namespace {

using ime::CommitWay;
using results::Advice;
using testing::entry;

// method is declared before way, so the table is loaded before way's constructor reads it;
// reordering these members would break that.
struct Coach {
    Coach()
        : method(entry("r", "的") + entry("rqyy", "的") + entry("a", "工") + entry("aaaa", "工") +
                 entry("trnt", "我") + entry("wu", "们") + entry("wuxx", "们") +
                 entry("trwu", "我们")),
          way(method->table(), method->MaxCode(), method->UsedCodes()) {}
    // A commit as the method reports it, its keys logged before it.
    void typed(std::u16string text, std::u16string code, CommitWay how, int candidate = 1) {
        for (char16_t c : code)
            log.key(0, c, ime::KeyRole::Typing);
        log.commit(0, {std::move(text), std::move(code), candidate, 0, how});
    }
    testing::LoadedMethod method;
    ime::ShortestWay way;
    KeystrokeLog log;
};

TEST(CodeAdviceTest, ItemsTypedTheLongWayAreListedWithTheirShortWayMostSavingFirst) {
    Coach c;
    c.typed(u"的", u"rqyy", CommitWay::Automatic); // 4 keys where r_ takes 2
    c.typed(u"我", u"trnt", CommitWay::Automatic); // 我 + 们: 7 keys where 我们 takes 4
    c.typed(u"们", u"wu", CommitWay::Space);
    c.typed(u"工", u"a", CommitWay::Space); // already the short way: nothing to say
    c.typed(u"的", u"rqyy", CommitWay::Automatic);
    const std::vector<Advice> advice = adviseOn(c.log, c.way);
    ASSERT_EQ(advice.size(), 2u);
    // By position, the fields are: item, keys typed, key count, shortest keys, its code, that
    // code's kind, and times seen. saved() is (4 - 2) x 2 = 4 for 的 and (7 - 4) x 1 = 3 for 我们,
    // which is why 的 comes first.
    EXPECT_EQ(advice[0], (Advice{u"的", u"rqyy", 4, u"r_", u"r", u"一级简码", 2}));
    EXPECT_EQ(advice[0].saved(), 4);
    EXPECT_EQ(advice[1], (Advice{u"我们", u"trnt+wu_", 7, u"trwu", u"trwu", u"词组", 1}));
    EXPECT_EQ(advice[1].saved(), 3);
}

TEST(CodeAdviceTest, TheKeysOfACommitAreItsCodeItsPagesAndTheKeyThatChoseIt) {
    struct Case {
        ime::CommitEvent commit;
        std::u16string keys;
    };
    // keysOf writes the code, then one > for each page turned, then _ for a space commit or the
    // digit for a digit commit; automatic and next-key commits add nothing.
    const Case cases[] = {
        {{u"式", u"ab", 1, 0, CommitWay::Space}, u"ab_"},
        {{u"甲", u"ab", 2, 0, CommitWay::Digit}, u"ab2"},
        {{u"十", u"ab", 1, 1, CommitWay::Space}, u"ab>_"},
        {{u"丁", u"ab", 3, 2, CommitWay::Digit}, u"ab>>3"},
        {{u"国", u"lgyi", 1, 0, CommitWay::Automatic}, u"lgyi"},
        {{u"乙", u"fghy", 1, 0, CommitWay::NextKey}, u"fghy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keysOf(c.commit), c.keys);
}

TEST(CodeAdviceTest, AdviceOfSeveralExercisesIsAddedUp) {
    std::vector<Advice> all = {{u"的", u"rqyy", 4, u"r_", u"r", u"一级简码", 1}};
    // 的 appears in both lists and becomes one entry with times 1 + 2; 我们 is new and is kept.
    results::mergeAdvice(all, {{u"我们", u"trnt+wu_", 7, u"trwu", u"trwu", u"词组", 1},
                               {u"的", u"rqyy", 4, u"r_", u"r", u"一级简码", 2}});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].item, u"的"); // 3 times 2 keys
    EXPECT_EQ(all[0].times, 3);
    EXPECT_EQ(all[1].item, u"我们");
}

} // namespace
} // namespace kelvo::exercise
