// 跟打's sections: where a long text is cut, how a section is shuffled, and how it is posted.
#include "core/exercise/Sections.h"

#include "core/settings/Settings.h"
#include "support/TableText.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kelvo::exercise {
namespace {

using testing::u16;
using testing::u8;

std::vector<std::string> cut(const std::string& text, std::int32_t length) {
    const std::u16string t = u16(text);
    std::vector<std::string> out;
    for (const TextSpan& s : sectionsOf(t, length))
        out.push_back(u8(t.substr(s.begin, s.end - s.begin)));
    return out;
}

TEST(SectionsTest, ATextIsCutEveryLengthCharacters) {
    struct Case {
        const char* text;
        std::int32_t length;
        std::vector<std::string> sections;
    };
    const Case cases[] = {
        {"一二三四五六七", 3, {"一二三", "四五六", "七"}},
        {"一二三四五六", 3, {"一二三", "四五六"}},
        {"一二三", 0, {"一二三"}}, // 0: the whole text
        {"一二三", 5, {"一二三"}}, // no longer than a section
        {"", 3, {}},
        // Line breaks count for nothing and stay with the section before the cut.
        {"一二\n三四\n五六\n", 2, {"一二\n", "三四\n", "五六\n"}},
        {"一\n二三四", 2, {"一\n二", "三四"}},
        {"\n\n", 2, {"\n\n"}}, // nothing but line breaks: one section still
        // A character outside the basic plane is one, never cut in two.
        {"𠀀𠀁𠀂", 2, {"𠀀𠀁", "𠀂"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cut(c.text, c.length), c.sections) << c.text << " / " << c.length;
}

TEST(SectionsTest, TwelveHundredCharactersAreThreeSectionsOfTheDefaultLength) {
    const std::u16string text(1200, u'字');
    const std::vector<TextSpan> sections =
        sectionsOf(text, settings::SharedSettings{}.SectionLength);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0], (TextSpan{0, 500}));
    EXPECT_EQ(sections[2], (TextSpan{1000, 1200}));
}

std::u16string sorted(std::u16string s) {
    std::sort(s.begin(), s.end());
    return s;
}

TEST(SectionsTest, ShufflingCharactersKeepsThemAllInAnotherOrder) {
    std::mt19937 random(7);
    const std::u16string section = u"春眠不觉晓，\n处处闻啼鸟。";
    for (int i = 0; i < 20; ++i) {
        const std::u16string shuffled = shuffledCharacters(section, random);
        EXPECT_NE(shuffled, u"春眠不觉晓，处处闻啼鸟。");
        EXPECT_EQ(sorted(shuffled), sorted(u"春眠不觉晓，处处闻啼鸟。")); // the break is gone
    }
    // Nothing to reorder: one character, or one repeated.
    EXPECT_EQ(shuffledCharacters(u"字", random), u"字");
    EXPECT_EQ(shuffledCharacters(u"字字字", random), u"字字字");
}

TEST(SectionsTest, ShufflingSentencesKeepsEachWholeWithItsMarks) {
    std::mt19937 random(3);
    const std::u16string section = u"天亮了。“走吧！”他说。你呢？……好\n再见";
    const std::vector<std::u16string> sentences = {u"天亮了。", u"“走吧！”", u"他说。",
                                                   u"你呢？……", u"好",       u"再见"};
    for (int i = 0; i < 20; ++i) {
        std::u16string shuffled = shuffledSentences(section, random);
        EXPECT_NE(shuffled, u"天亮了。“走吧！”他说。你呢？……好再见");
        // Made of the same sentences, each once.
        for (const std::u16string& s : sentences) {
            const std::size_t at = shuffled.find(s);
            ASSERT_NE(at, std::u16string::npos) << u8(s) << " in " << u8(shuffled);
            shuffled.erase(at, s.size());
        }
        EXPECT_EQ(shuffled, u"");
    }
    EXPECT_EQ(shuffledSentences(u"只有一句。", random), u"只有一句。");
}

TEST(SectionsTest, APostedSectionHasItsHeaderLine) {
    EXPECT_EQ(u8(postedSection(u"春晓", 2, 3, u"春眠\n不觉晓")),
              "春晓 第2段（共3段，5字）\n春眠\n不觉晓");
    EXPECT_EQ(u8(postedSection(u"", 1, 1, u"字")), "第1段（共1段，1字）\n字");
}

// An article goes section by section; a section is retyped as written after a shuffle.
TEST(SectionsTest, AnArticleGoesSectionBySection) {
    SectionedArticle article(u"春晓.txt", u"春眠不觉晓，处处闻啼鸟。夜来风雨声", 6);
    EXPECT_EQ(article.count(), 3);
    EXPECT_EQ(u8(article.due()), "春眠不觉晓，");
    EXPECT_EQ(u8(article.caption()), "第1段（共3段）");
    std::mt19937 random(1);
    article.shuffleCharacters(random);
    EXPECT_NE(u8(article.due()), "春眠不觉晓，");
    EXPECT_EQ(sorted(article.due()), sorted(u"春眠不觉晓，"));
    article.retype();
    EXPECT_EQ(u8(article.due()), "春眠不觉晓，");
    ASSERT_TRUE(article.next());
    EXPECT_EQ(u8(article.due()), "处处闻啼鸟。");
    EXPECT_EQ(u8(article.topic()), "春晓.txt 第2段");
    ASSERT_TRUE(article.next());
    EXPECT_TRUE(article.last());
    EXPECT_EQ(u8(article.due()), "夜来风雨声");
    EXPECT_FALSE(article.next());
    EXPECT_EQ(article.number(), 3);
    EXPECT_EQ(u8(SectionedArticle(u"短文.txt", u"一二三", 6).topic()), "短文.txt");
}

} // namespace
} // namespace kelvo::exercise
