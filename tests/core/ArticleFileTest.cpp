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
    std::string random(4096, '\0');
    std::mt19937 gen(7);
    for (char& c : random)
        c = static_cast<char>(gen());
    std::string controls;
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
    EXPECT_EQ(articleOf(" \r\n\xA1\xA1").problem, ArticleProblem::Empty); // full-width space
}

TEST(ArticleFileTest, FilesThatCannotBeReadSayWhy) {
    testing::TestFolder home;
    std::filesystem::create_directories(home / "folder.txt");
    EXPECT_EQ(readArticle(home / "folder.txt").problem, ArticleProblem::NotAFile);
    EXPECT_EQ(readArticle(home / "missing.txt").problem, ArticleProblem::Empty);
    home.writeBytes("big.txt", "");
    std::filesystem::resize_file(home / "big.txt", kMaxArticleBytes + 1);
    EXPECT_EQ(readArticle(home / "big.txt").problem, ArticleProblem::TooLarge);
    home.writeGbk("ok.txt", "文章");
    EXPECT_EQ(readArticle(home / "ok.txt").text, u16("文章"));
}

} // namespace
} // namespace kelvo::exercise
