#include "core/rtf/Rtf.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace kelvo::rtf {
namespace {

// As the names show, a colour is packed with red in the low byte and blue in the high one.
constexpr std::int32_t kRed = 255, kBlue = 0xFF0000;

// The arguments follow the order of Style's members, so a Style built here compares equal to what
// read produces; any flag not given is off.
Style style(std::u16string face, double size, std::int32_t color, bool bold = false,
            bool italic = false, bool underline = false, bool strike = false) {
    return Style{std::move(face), size, color, bold, italic, underline, strike};
}

// Reads in binary, so the code-page bytes and line endings reach read unchanged; a missing file
// gives an empty string, which read refuses.
std::string fixture(const char* name) {
    std::ifstream in(std::filesystem::path(KELVO_SOURCE_DIR) / "tests/fixtures/rtf" / name,
                     std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class RtfRoundTripTest : public ::testing::TestWithParam<Document> {};

TEST_P(RtfRoundTripTest, ReadsBackWhatItWrote) {
    const std::string rtf = write(GetParam());
    // char may be signed, so any byte of 0x80 or above is negative and fails the first check;
    // non-ASCII text, line breaks, tabs and '#' must all be written as escapes.
    for (char c : rtf) {
        ASSERT_GE(c, 0x20) << rtf;
        ASSERT_LT(c, 0x7F) << rtf;
        ASSERT_NE(c, '#') << rtf;
    }
    const std::optional<Document> back = read(rtf);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, GetParam()) << rtf;
}

// Covers an empty document, several runs with line breaks, font names in Chinese and Latin, a
// fractional size of 10.5, text that must be escaped, characters code page 936 cannot hold, and
// the colour value 1.
INSTANTIATE_TEST_SUITE_P(
    Styles, RtfRoundTripTest,
    ::testing::Values(Document{}, Document{{u"abc", style(u"宋体", 12, 0)}},
                      Document{{u"张三 的测试成绩\n\n", style(u"宋体", 26, kRed, true)},
                               {u"正确", style(u"宋体", 26, 0, true)},
                               {u"错", style(u"宋体", 26, kRed, true)}},
                      Document{{u"斜体", style(u"楷体_GB2312", 10.5, kBlue, false, true)},
                               {u"下划线", style(u"DejaVu Sans", 9, 0x00FF00, false, false, true)},
                               {u"删除线", style(u"宋体", 72, 0x123456, true, true, true, true)}},
                      // What RTF and the report's field must not hold raw.
                      Document{{u"\\ { } # % \" \t tab", style(u"宋体", 12, 0)}},
                      // Beyond code page 936: a one-byte form (€), none at all (emoji, Hangul).
                      Document{{u"€ \U0001F600 한", style(u"宋体", 12, 0)}},
                      // The colour the input line gives a wrong character during a test.
                      Document{{u"错", style(u"宋体", 12, 1)}}));

TEST(RtfReaderTest, RefusesWhatIsNoRtf) {
    ReadProblem problem = ReadProblem::None;
    EXPECT_FALSE(read("plain text", &problem).has_value());
    EXPECT_EQ(problem, ReadProblem::NotRtf);
    // Empty input is refused as well; the test does not check which problem it reports.
    EXPECT_FALSE(read("", &problem).has_value());
}

TEST(RtfReaderTest, RefusesGroupsNestedBeyondAnyDocument) {
    ReadProblem problem = ReadProblem::None;
    // Opens kMaxGroupDepth + 5 groups after the header, five more than the limit, so read stops
    // with TooDeep and does not go on recursing.
    std::string deep = "{\\rtf1 " + std::string(kMaxGroupDepth + 5, '{') + "x";
    EXPECT_FALSE(read(deep, &problem).has_value());
    EXPECT_EQ(problem, ReadProblem::TooDeep);
}

TEST(RtfReaderTest, AnUnclosedDocumentKeepsItsText) {
    // Neither the \b group nor the document is closed, yet the text is kept and the bold from the
    // inner group stays on its run.
    const std::optional<Document> d = read("{\\rtf1\\ansi {\\b bold} and more");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(plainText(*d), u"bold and more");
    EXPECT_TRUE(d->front().style.bold);
}

TEST(RtfReaderTest, SkipsUnknownDestinationsBinaryDataAndFallbacks) {
    const std::optional<Document> d =
        read("{\\rtf1{\\*\\unknown hidden}{\\pict\\bin4 {}}}}after\\uc2 \\u20013 xx\\'41\\uc0 "
             "\\u25991 y}");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(plainText(*d), u"after中A文y");
}

// \uN is a UTF-16 unit: signed or not, it lies in -32768..65535; outside, or naming a
// control character, it is no character.
TEST(RtfReaderTest, AUnicodeNumberOutsideAUnitIsNoCharacter) {
    struct Case {
        const char* rtf;
        std::u16string text;
    };
    // A negative number counts from 65536, so -20023 + 65536 = 45513 = 0xB1C9; 65533 stands as
    // itself, and 0, 1, 65536 and anything larger or far below all become U+FFFD.
    const Case cases[] = {
        {"{\\rtf1 a\\u20013?b}", u"a中b"},       {"{\\rtf1 a\\u-20023?b}", u"a\uB1C9b"},
        {"{\\rtf1 a\\u65533?b}", u"a\uFFFDb"},   {"{\\rtf1 a\\u-2147483648?b}", u"a\uFFFDb"},
        {"{\\rtf1 a\\u1114112?b}", u"a\uFFFDb"}, {"{\\rtf1 a\\u65536?b}", u"a\uFFFDb"},
        {"{\\rtf1 a\\u0?b}", u"a\uFFFDb"},       {"{\\rtf1 a\\u1?b}", u"a\uFFFDb"},
    };
    for (const Case& c : cases) {
        const std::optional<Document> d = read(c.rtf);
        ASSERT_TRUE(d) << c.rtf;
        EXPECT_EQ(plainText(*d), c.text) << c.rtf;
    }
}

TEST(RtfReaderTest, ReadsAWordProcessorDocument) {
    const std::optional<Document> d = read(fixture("writer-style.rtf"));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(plainText(*d),
              u"张三 的测试成绩\nSpeed: 34.285 words “quoted” and {braces}\n中文link end\tx\n");
    const rtf::Run& title = d->front();
    EXPECT_EQ(title.text, u"张三 的测试成绩");
    EXPECT_EQ(title.style, style(u"Noto Serif CJK SC", 12, kRed, true));
    // The lambda returns a copy, and an empty Run when no run holds the text, so a missing run
    // fails the style checks that follow rather than crashing.
    const auto find = [&](std::u16string_view text) {
        for (const rtf::Run& run : *d)
            if (run.text.find(text) != std::u16string::npos) return run;
        return rtf::Run{};
    };
    EXPECT_TRUE(find(u"words").style.italic);
    EXPECT_EQ(find(u"words").style.face, u"Arial");
    EXPECT_TRUE(find(u"quoted").style.underline);
    EXPECT_EQ(find(u"中文").style,
              style(u"Noto Serif CJK SC", 10.5, kBlue, false, false, false, true));
}

TEST(RtfReaderTest, ReadsARichEditDocumentInCodePage936) {
    const std::optional<Document> d = read(fixture("wordpad-style.rtf"));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(plainText(*d), u"张三 的测试成绩\n正确 ok\n");
    EXPECT_EQ(d->front().style, style(u"宋体", 10.5, kRed));
    // Index 1 works only because the reader gives the bold 正确 a run of its own, split from the
    // title before it.
    const rtf::Run& right = (*d)[1];
    EXPECT_EQ(right.text, u"正确");
    EXPECT_EQ(right.style, style(u"宋体", 10.5, 0, true));
    EXPECT_EQ(d->back().style.face, u"Calibri");
}

} // namespace
} // namespace kelvo::rtf
