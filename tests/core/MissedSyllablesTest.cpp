#include "core/history/MissedSyllables.h"

#include "support/TableText.h"

#include <gtest/gtest.h>

namespace kelvo::history {
namespace {

using testing::u16;

ItemStats stats(const char* item, const char* code, std::int64_t seen, std::int64_t missed) {
    return {u"小鹤双拼", u16(item), u16(code), seen, missed};
}

TEST(MissedSyllablesTest, MissedCharactersAreSummedByTheSyllableTheirCodeSpells) {
    const std::map<std::u16string, std::u16string> syllables = {
        {u"vs", u"zhong"}, {u"zd", u"zai"}, {u"ui", u"shi"}};
    const std::vector<ItemStats> items = {
        stats("中", "vs", 10, 2),    stats("钟", "vs", 4, 3), stats("在", "zd", 8, 4),
        stats("再", "zd", 2, 0),     stats("是", "ui", 9, 0), // shi: seen, never missed
        stats("中国", "vsgo", 5, 5),                          // a phrase is no syllable
        stats("好", "hc", 3, 3),                              // a code the drills do not name
    };
    const std::vector<SyllableMisses> out = missedSyllables(items, syllables, 10);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].syllable, u"zhong");
    EXPECT_EQ(out[0].keys, u"vs");
    EXPECT_EQ(out[0].missed, 5);
    EXPECT_EQ(out[0].seen, 14);
    EXPECT_EQ(out[0].characters, u16("钟中")) << "the one missed most first";
    EXPECT_EQ(out[1].syllable, u"zai");
    EXPECT_EQ(out[1].characters, u16("在")) << "再 was never missed";
    EXPECT_DOUBLE_EQ(out[1].errorRate(), 0.4);
    // Equal misses: the higher error rate first; and no more than asked.
    const std::vector<SyllableMisses> tie =
        missedSyllables({stats("在", "zd", 8, 2), stats("中", "vs", 2, 2)}, syllables, 1);
    ASSERT_EQ(tie.size(), 1u);
    EXPECT_EQ(tie[0].syllable, u"zhong");
}

} // namespace
} // namespace kelvo::history
