#include "core/text/Encoding.h"
#include "support/TableText.h"

#include <gtest/gtest.h>

namespace kelvo::text {
namespace {

using testing::u16;

// The encodings an article a learner brings may be in, each with the text it must give.
TEST(ArticleTextTest, EncodingsAreRecognised) {
    const std::string gbk =
        "\xC7\xE5\xB3\xBF\xA3\xAC\xCE\xD2\xCD\xC6\xBF\xAA\xB4\xB0\xBB\xA7\xA1\xA3";
    struct Case {
        const char* what;
        std::string bytes;
        Encoding encoding;
        std::u16string text;
    } cases[] = {
        {"UTF-8", "清晨，我推开窗户。", Encoding::Utf8, u16("清晨，我推开窗户。")},
        {"UTF-8 with BOM", "\xEF\xBB\xBF清晨", Encoding::Utf8, u16("清晨")},
        {"UTF-16 LE with BOM", std::string("\xFF\xFE\x05\x6E\x68\x66", 6), Encoding::Utf16Le,
         u16("清晨")},
        {"UTF-16 BE with BOM", std::string("\xFE\xFF\x6E\x05\x66\x68", 6), Encoding::Utf16Be,
         u16("清晨")},
        {"GBK", gbk, Encoding::Cp936, u16("清晨，我推开窗户。")},
        {"one GBK character that is valid UTF-8", "\xD1\xBE", Encoding::Cp936, u16("丫")},
        {"GBK whose only UTF-8 is ASCII", "Windows 10 " + gbk, Encoding::Cp936,
         u16("Windows 10 清晨，我推开窗户。")},
        {"GB18030 four-byte character", "\x95\x32\x82\x36\xD6\xD0", Encoding::Gb18030, u16("𠀀中")},
        {"empty", "", Encoding::Cp936, u""},
        {"line breaks of every kind", "a\r\nb\rc\nd", Encoding::Cp936, u"a\nb\nc\nd"},
    };
    for (const Case& c : cases) {
        const DecodedText d = decodeArticle(c.bytes);
        EXPECT_EQ(d.encoding, c.encoding) << c.what;
        EXPECT_EQ(d.text, c.text) << c.what;
    }
}

TEST(ArticleTextTest, AnArticleEndsAtItsLastVisibleCharacter) {
    struct Case {
        std::u16string text, kept;
    } cases[] = {
        {u16("清晨。\n"), u16("清晨。")},
        {u16("清晨。\r\n\r\n  \t　"), u16("清晨。")},
        {u16("清晨。"), u16("清晨。")},
        {u16("  清晨\n第二行。\n"), u16("  清晨\n第二行。")},
        {u16("\n\n　"), u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withoutTrailingSpace(c.text), c.kept) << testing::u8(c.text);
}

} // namespace
} // namespace kelvo::text
