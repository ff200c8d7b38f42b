// Articles a learner chooses: text in any encoding becomes the model text; what is no
// text is refused with its reason; what cannot be typed is left out.
#include "core/exercise/ArticleFile.h"

#include "support/TableText.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace kelvo::exercise {
namespace {

using testing::u16;

TEST(ArticleFileTest, WhatIsNoTextIsRefused) {
    // The fixed seed 7 makes these random bytes the same on every run.
    std::string random(4096, '\0');
    std::mt19937 gen(7);
    for (char& c : random)
        c = static_cast<char>(gen());
    std::string controls;
    // Fifty repeats of two letters and three control bytes give 250 bytes, of which 150 are
    // controls.
    for (int i = 0; i < 50; ++i)
        controls += "ab\x01\x02\x03";
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"a NUL inside", std::string("ab\0cd", 5)},
        {"UTF-16 without its mark", std::string("\x2D\x4E\x87\x65", 4) + std::string("a\0b\0", 4)},
        {"random bytes", random},
        {"mostly control characters", controls},
    };
    for (const Case& c : cases)
        EXPECT_EQ(articleOf(c.bytes).problem, ArticleProblem::NotText) << c.what;
}

TEST(ArticleFileTest, TextIsReadAndWhatCannotBeTypedIsLeftOut) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string text;
    };
    // These cases show what happens to the text: CRLF becomes a newline, a tab is kept, stray
    // controls are dropped, and trailing white space is trimmed. A few controls among many letters
    // do not make the input NotText.
    const Case cases[] = {
        {"GBK with line breaks", "\xB5\xDA\xD2\xBB\r\n\xB5\xDA\xB6\xFE", u16("第一\n第二")},
        {"UTF-16 with its mark", std::string("\xFF\xFE\x2D\x4E\x87\x65", 6), u16("中文")},
        {"stray control characters", "abcdefghijklmnopqrst\x07uvwxyz\x1B",
         u"abcdefghijklmnopqrstuvwxyz"},
        {"a tab and the white space at the end", "a\tb \r\n\r\n", u"a\tb"},
    };
    for (const Case& c : cases) {
        const Article a = articleOf(c.bytes);
        EXPECT_EQ(a.problem, ArticleProblem::None) << c.what;
        EXPECT_EQ(a.text, c.text) << c.what;
    }
    // Input holding only spaces, including a full-width one, is Empty rather than NotText.
    EXPECT_EQ(articleOf(" \r\n\xA1\xA1").problem, ArticleProblem::Empty); // full-width space
}

// What no method types is left out and counted: a bad byte's U+FFFD, noncharacters, half a
// pair. What some method types (an emoji, 𠀀) stays.
TEST(ArticleFileTest, WhatNoMethodTypesIsLeftOutAndCounted) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string text;
        std::size_t leftOut;
    };
    // The left-out count includes the replacement character that an undecodable byte produces, a
    // replacement character written out in the text, a noncharacter, and an unpaired surrogate.
    // Characters outside the BMP that are properly paired are kept and count nothing.
    const Case cases[] = {
        {"a bad byte in UTF-8 with its mark", "\xEF\xBB\xBF\xE4\xB8\xAD\xFF\xE6\x96\x87",
         u16("中文"), 1},
        {"U+FFFD and U+FFFF written out", "\xE4\xB8\xAD\xEF\xBF\xBD\xEF\xBF\xBF\xE6\x96\x87",
         u16("中文"), 2},
        {"a noncharacter and half a pair in UTF-16",
         std::string("\xFF\xFE\x2D\x4E\xD0\xFD\x00\xD8\x87\x65", 10), u16("中文"), 2},
        {"an emoji and 𠀀", "\xE4\xB8\xAD\xF0\x9F\x98\x80\xF0\xA0\x80\x80", u16("中😀𠀀"), 0},
    };
    for (const Case& c : cases) {
        const Article a = articleOf(c.bytes);
        EXPECT_EQ(a.text, c.text) << c.what;
        EXPECT_EQ(a.leftOut, c.leftOut) << c.what;
    }
}

// The characters a method cannot type, each once, in order, ASCII and spaces aside.
TEST(ArticleFileTest, TheCharactersAMethodCannotTypeAreFoundOnce) {
    // The predicate accepts only 中, 文 and the full-width comma. The result lists 😀, 𠀀 and 丶 once
    // each, in order of first appearance, and skips the space, the ASCII letters and the newline.
    // The last argument caps the list, so a cap of 1 leaves only 😀.
    const auto types = [](std::u16string_view c) { return c == u"中" || c == u"文" || c == u"，"; };
    const std::u16string text = u16("中😀文 𠀀，😀abc\n丶𠀀");
    EXPECT_EQ(untypableIn(text, types, 10),
              (std::vector<std::u16string>{u16("😀"), u16("𠀀"), u16("丶")}));
    EXPECT_EQ(untypableIn(text, types, 1), std::vector<std::u16string>{u16("😀")});
    EXPECT_TRUE(untypableIn(u16("中文，abc"), types, 10).empty());
}

TEST(ArticleFileTest, FilesThatCannotBeReadSayWhy) {
    testing::TestFolder home;
    // A folder gives NotAFile, while a missing file gives Empty rather than an error of its own.
    std::filesystem::create_directories(home / "folder.txt");
    EXPECT_EQ(readArticle(home / "folder.txt").problem, ArticleProblem::NotAFile);
    EXPECT_EQ(readArticle(home / "missing.txt").problem, ArticleProblem::Empty);
    home.writeBytes("big.txt", "");
    // The resized file is one byte over the limit and filled with zero bytes. It is still reported
    // as TooLarge rather than NotText, so its size is judged before its content.
    std::filesystem::resize_file(home / "big.txt", kMaxArticleBytes + 1);
    EXPECT_EQ(readArticle(home / "big.txt").problem, ArticleProblem::TooLarge);
    // The GBK bytes written here are decoded back to the same two characters.
    home.writeGbk("ok.txt", "文章");
    EXPECT_EQ(readArticle(home / "ok.txt").text, u16("文章"));
}

} // namespace
} // namespace kelvo::exercise
