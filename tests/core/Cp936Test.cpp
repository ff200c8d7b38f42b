/*
 * Checks the CP936 conversions against glibc's iconv for every BMP unit. Also checks round trips,
 * "?" in place of unencodable or invalid input, the signed codes ansiValue gives and their inverse
 * charFromAnsi, and the UTF-8 helpers.
 */
#include "core/text/Cp936.h"

#include "core/text/Utf.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace kelvo::text {
namespace {

// What glibc's converter makes of one UTF-16 unit; "" when it cannot.
std::string iconvEncode(char16_t c) {
    // One converter serves every call, so its state is reset before each conversion.
    static iconv_t cd = iconv_open("CP936", "UTF-16LE");
    // The low byte comes first, to match UTF-16LE.
    char in[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    char out[8];
    char* ip = in;
    char* op = out;
    size_t il = 2, ol = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // A unit iconv cannot convert gives "", the same result as a unit for which cp936Code gives 0.
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1)) return "";
    return std::string(out, op);
}

TEST(Cp936Test, EncodesEveryUnitAsIconvDoes) {
    int differences = 0;
    for (int c = 1; c < 0x10000; ++c) {
        // Surrogate halves are skipped, since alone they are no characters. Only the first four
        // differences are reported, but all of them are counted.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        std::string expected = iconvEncode(static_cast<char16_t>(c));
        std::string actual =
            cp936Code(static_cast<char16_t>(c)) ? encodeCp936(std::u16string(1, c)) : "";
        if (expected != actual && ++differences < 5) ADD_FAILURE() << "U+" << std::hex << c;
    }
    EXPECT_EQ(differences, 0);
}

TEST(Cp936Test, RoundTripsChineseAndAscii) {
    std::u16string text = fromUtf8("中文 typing，练习！€\x01\n");
    EXPECT_EQ(decodeCp936(encodeCp936(text)), text);
    EXPECT_EQ(encodeCp936(u"中"), "\xD6\xD0");
}

TEST(Cp936Test, UnrepresentableBecomesQuestionMark) {
    EXPECT_EQ(encodeCp936(u"a\u0E01b"), "a?b");   // Thai
    // A character beyond the BMP is two UTF-16 units, and each unit is written as ?.
    EXPECT_EQ(encodeCp936(fromUtf8("𠀀")), "??"); // beyond the BMP: two lone halves
    EXPECT_EQ(ansiValue(u'\u0E01'), '?');
}

TEST(Cp936Test, InvalidBytesDecodeOneAtATime) {
    EXPECT_EQ(decodeCp936("\xFF"
                          "a"),
              u"?a");
    EXPECT_EQ(decodeCp936("a\xD6"), u"a?"); // lead byte cut off at the end
    EXPECT_EQ(decodeCp936("\xD6\x0A"
                          "b"),
              u"?\nb"); // a line feed is never a second byte
    // The single byte 0x80 is the euro sign.
    EXPECT_EQ(decodeCp936("\x80"), u"\u20AC");
}

TEST(Cp936Test, CharacterCodes) {
    struct Case {
        char16_t c;
        // A one-byte code is its own value; a two-byte code is read as a signed 16-bit number. For
        // example, 中 is 0xD6D0 = 54992, and 54992 - 65536 = -10544.
        int ansi;
        bool twoBytes;
    } cases[] = {
        {u'a', 97, false},     {u' ', 32, false},     {u'\x01', 1, false},
        {u'中', -10544, true}, {u'，', -23636, true}, {u'\u20AC', 128, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ansiValue(c.c), c.ansi) << static_cast<int>(c.c);
        EXPECT_EQ(isDoubleByte(c.c), c.twoBytes) << static_cast<int>(c.c);
    }
}

// Every code from 0 to 0x80 is one byte, so charFromAnsi and ansiValue undo each other across that
// range.
TEST(Cp936Test, CharFromAnsiInvertsOneByteCodes) {
    for (int code = 0; code <= 0x80; ++code)
        EXPECT_EQ(ansiValue(charFromAnsi(code)), code);
    // A lead byte alone is no character: nothing decoded can equal it.
    EXPECT_EQ(charFromAnsi(0x81), u'\uFFFF');
    // 300 is beyond a byte, so it also gives U+FFFF.
    EXPECT_EQ(charFromAnsi(300), u'\uFFFF');
}

TEST(UtfTest, RoundTripsAndReplacesMalformed) {
    std::string s = "中文 abc 𠀀";
    EXPECT_EQ(toUtf8(fromUtf8(s)), s);
    // A cut-off sequence becomes one U+FFFD, while the overlong form gives one per byte; a lone
    // surrogate becomes the UTF-8 bytes of U+FFFD.
    EXPECT_EQ(fromUtf8("a\xC3"), u"a\uFFFD");
    EXPECT_EQ(fromUtf8("\xE4\xB8"), u"\uFFFD");
    EXPECT_EQ(fromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD"); // overlong form
    EXPECT_EQ(toUtf8(std::u16string(1, 0xD800)), "\xEF\xBF\xBD");
}

} // namespace
} // namespace kelvo::text
