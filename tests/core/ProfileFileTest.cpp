/*
 * Checks ProfileFile, an ini-style reader over code page 936 bytes. Lookups ignore letter case,
 * the first matching section and key win, and values are trimmed and unquoted. Stored values and
 * defaults alike are cut to 188 bytes of whole characters. gbk() encodes UTF-8 test text to code
 * page 936, so parse sees the bytes a file would hold.
 */
#include "core/profile/ProfileFile.h"

#include "core/text/Cp936.h"
#include "support/TableText.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace kelvo::profile {
namespace {

using testing::u16;

ProfileFile gbk(std::string_view utf8) {
    return ProfileFile::parse(text::encodeCp936(text::fromUtf8(utf8)));
}

TEST(ProfileFileTest, SectionsAndKeysIgnoreLetterCase) {
    ProfileFile f =
        gbk("[Description]\r\nName = 五笔  \r\nMAXCODES=4\n[menuone]\ncaption0=一级简码\n");
    EXPECT_EQ(f.readString(u"DESCRIPTION", u"name", u""), u16("五笔"));
    EXPECT_EQ(f.readString(u"description", u"MaxCodes", u"0"), u"4");
    EXPECT_EQ(f.readString(u"MenuOne", u"Caption0", u""), u16("一级简码"));
}

TEST(ProfileFileTest, AbsentKeysGiveTheDefaultAndEmptyValuesStayEmpty) {
    ProfileFile f = gbk("[A]\nEmpty=\nBlank=   \n");
    // The default is trimmed too, while a key that is present but empty or blank gives an empty
    // string, not the default.
    EXPECT_EQ(f.readString(u"A", u"Missing", u"  dflt "), u"dflt");
    EXPECT_EQ(f.readString(u"B", u"Empty", u"x"), u"x");
    EXPECT_EQ(f.readString(u"A", u"Empty", u"x"), u"");
    EXPECT_EQ(f.readString(u"A", u"Blank", u"x"), u"");
    EXPECT_FALSE(f.hasKey(u"A", u"Missing"));
}

TEST(ProfileFileTest, FirstSectionAndFirstKeyWin) {
    // The later [a] is the same section as [A] once case is ignored, and it is skipped whole, so
    // even its new key `other` is not found.
    ProfileFile f = gbk("[A]\nk=1\nk=2\n[B]\nk=3\n[a]\nk=4\nother=5\n");
    EXPECT_EQ(f.readString(u"A", u"k", u""), u"1");
    EXPECT_EQ(f.readString(u"A", u"other", u"none"), u"none");
    EXPECT_EQ(f.readString(u"B", u"k", u""), u"3");
}

TEST(ProfileFileTest, QuotesCommentsAndStrayLines) {
    ProfileFile f =
        gbk("stray=before any section\n[A]\n;k=comment\nq=\" spaced \"\nnoequals\n s = t=u \n");
    EXPECT_EQ(f.readString(u"A", u"q", u""), u"spaced");
    EXPECT_EQ(f.readString(u"A", u";k", u"none"), u"none");
    EXPECT_EQ(f.readString(u"A", u"s", u""), u"t=u");
    EXPECT_EQ(f.readString(u"", u"stray", u"none"), u"none");
}

TEST(ProfileFileTest, LongValuesAreCutTo188BytesOfWholeCharacters) {
    std::string ascii(10000, 'x');
    ProfileFile f = ProfileFile::parse("[A]\nv=" + ascii + "\n");
    EXPECT_EQ(f.readString(u"A", u"v", u"").size(), 188u);

    // 187 one-byte characters then a two-byte one: the half that fits is dropped.
    std::string cut(187, 'y');
    // 187 + 2 = 189 bytes would pass 188, so the two-byte character is dropped whole.
    ProfileFile g = ProfileFile::parse("[A]\nv=" + cut + "\xD6\xD0\xD6\xD0\n");
    EXPECT_EQ(g.readString(u"A", u"v", u""), std::u16string(187, u'y'));

    // 94 Chinese characters fill the 188 bytes exactly.
    std::u16string chinese(100, u'中');
    ProfileFile h = ProfileFile::parse("[A]\nv=" + text::encodeCp936(chinese) + "\n");
    EXPECT_EQ(h.readString(u"A", u"v", u""), std::u16string(94, u'中'));

    // The default is held to the same buffer.
    EXPECT_EQ(f.readString(u"A", u"none", std::u16string(300, u'd')).size(), 188u);
}

TEST(ProfileFileTest, MissingFileReadsAsEmpty) {
    testing::TestFolder folder;
    ProfileFile f = ProfileFile::load(folder / "absent.ini");
    EXPECT_EQ(f.readString(u"A", u"b", u"dflt"), u"dflt");
}

TEST(ProfileFileTest, CutNeverSplitsACharacter) {
    // A limit of three bytes ends inside the two-byte character after "ab", so only "ab" is kept,
    // while a limit of four takes that character whole.
    EXPECT_EQ(cutToWholeCharacters("ab\xD6\xD0", 3), "ab");
    EXPECT_EQ(cutToWholeCharacters("ab\xD6\xD0", 4), "ab\xD6\xD0");
    EXPECT_EQ(cutToWholeCharacters("\xD6\xD0\xD6\xD0"
                                   "a",
                                   3),
              "\xD6\xD0");
    // A lead byte without a second byte counts as one byte.
    EXPECT_EQ(cutToWholeCharacters("\xD6"
                                   "\x0A"
                                   "bc",
                                   3),
              "\xD6\x0A"
              "b");
}

} // namespace
} // namespace kelvo::profile
