#include "core/text/Cp936.h"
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

// A text file for code page 936 readers loses nothing: the expected bytes are those of
// Python's own gb18030 codec, and a character code page 936 holds keeps its bytes.
TEST(ArticleTextTest, Gb18030KeepsWhatCodePage936CannotHold) {
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {u"王䶮的测试成绩", "\xCD\xF5\xFE\x9F\xB5\xC4\xB2\xE2\xCA\xD4\xB3\xC9\xBC\xA8"},
        {u"𠀀", "\x95\x32\x82\x36"},
        {u"中a\u00e9\r\n", "\xD6\xD0"
                           "a\xA8\xA6\r\n"},
        {u"x\xD800y", "x?y"}, // half a surrogate pair
    };
    for (const Case& c : cases)
        EXPECT_EQ(encodeGb18030(c.text), c.bytes) << testing::u8(c.text);
    // Everything code page 936 holds is written as encodeCp936 writes it.
    std::u16string all;
    for (char32_t cp = 0x20; cp < 0xD800; ++cp)
        if (cp936Code(static_cast<char16_t>(cp)) != 0) all.push_back(static_cast<char16_t>(cp));
    EXPECT_EQ(encodeGb18030(all), encodeCp936(all));
    // And it reads back.
    EXPECT_EQ(decodeArticle(encodeGb18030(u"王䶮𠀀中")).text, u"王䶮𠀀中");
}

} // namespace
} // namespace kelvo::text
