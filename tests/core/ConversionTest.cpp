/*
 * Checks candidate lookup in a loaded code table. PrCurrentCode takes the code being typed;
 * entries with exactly that code come first in table order, then entries whose code extends it,
 * shown with their missing letters. Candidates are paged nine at a time: CodesEndPoint counts the
 * matches found so far, and DispStartPoint and DispEndPoint bound the shown page. FindCodes works
 * the other way, from a text to its codes, and tableEntries splits the raw table into entries.
 */
#include "core/ime/TableEntries.h"
#include "support/MethodFiles.h"
#include "support/TableText.h"

#include <gtest/gtest.h>

namespace kelvo::ime {
namespace {

using testing::entry;
using testing::LoadedMethod;
using testing::u16;
using testing::u8;

// Entries are joined in the order given, and candidate order follows this table order.
std::u16string entries(const std::vector<std::pair<std::string, std::string>>& list) {
    std::u16string table;
    for (const auto& [code, text] : list)
        table += entry(code, text);
    return table;
}

// n entries under `code`, texts 一, 二, 三, ... in table order.
std::u16string numberedEntries(const std::string& code, int n) {
    // There are twelve texts, so n can be at most 12.
    static const char* numerals[] = {"一", "二", "三", "四", "五", "六",
                                     "七", "八", "九", "十", "甲", "乙"};
    std::u16string table;
    for (int i = 0; i < n; ++i)
        table += entry(code, numerals[i]);
    return table;
}

TEST(ConversionTest, ExactCodesComeFirstThenLongerOnesWithTheirMissingLetters) {
    // 乙 comes first in the table, but its code only extends ab, so it is listed after the exact
    // matches 甲 and 丁; 丙, under b, is no match.
    LoadedMethod m(entries({{"abc", "乙"}, {"ab", "甲"}, {"b", "丙"}, {"ab", "丁"}}));
    m->PrCurrentCode(u"ab");
    EXPECT_EQ(u8(m->IMEHelpText()), " 1:甲 2:丁 3:乙c");
    // Three matches were found, and the page runs from index 0 to index 2.
    EXPECT_EQ(m->CodesEndPoint(), 3);
    EXPECT_EQ(m->DispStartPoint(), 0);
    EXPECT_EQ(m->DispEndPoint(), 2);
    EXPECT_TRUE(m->SearchDone());
    // GetIMECode indexes the whole match list and gives empty text outside 0 to CodesEndPoint - 1.
    EXPECT_EQ(u8(m->GetIMECode(2)), "乙");
    EXPECT_EQ(m->GetIMECode(3), u"");
    EXPECT_EQ(m->GetIMECode(-1), u"");
    EXPECT_EQ(m->CurrentCode(), u"ab");
}

TEST(ConversionTest, NoCandidatesForUnknownOrTooLongCodes) {
    // MaxCode is 2 here, so abc and longer codes find nothing, just like the unknown x.
    LoadedMethod m(entries({{"ab", "甲"}}), 2);
    for (std::u16string code : {u"x", u"abc", u"abcdefgh"}) {
        m->PrCurrentCode(code);
        EXPECT_EQ(m->CodesEndPoint(), 0);
        EXPECT_EQ(m->DispStartPoint(), 0);
        // An empty list still starts its page at 0 but ends it at -1.
        EXPECT_EQ(m->DispEndPoint(), -1);
        EXPECT_EQ(m->IMEHelpText(), u"");
    }
}

TEST(ConversionTest, EmptyCodeClearsTheList) {
    LoadedMethod m(entries({{"ab", "甲"}}));
    m->PrCurrentCode(u"a");
    m->PrCurrentCode(u"");
    // An empty code sets DispStartPoint to -1 and keeps the previous CurrentCode; while it is -1,
    // paging does nothing.
    EXPECT_EQ(m->DispStartPoint(), -1);
    EXPECT_EQ(m->CodesEndPoint(), 0);
    EXPECT_EQ(m->IMEHelpText(), u"");
    EXPECT_EQ(m->GetIMECode(0), u"");
    EXPECT_EQ(m->CurrentCode(), u"a"); // only a non-empty code is taken
    m->PageDown();
    m->PageUp();
    EXPECT_EQ(m->DispStartPoint(), -1);
    EXPECT_EQ(m->IMEHelpText(), u"");
}

TEST(ConversionTest, ExactlyNineCandidatesLeaveAnEmptyNextPage) {
    LoadedMethod m(numberedEntries("ab", 9));
    m->PrCurrentCode(u"a");
    // Nine matches fill the page exactly, and the search cannot yet tell that there is no tenth.
    EXPECT_FALSE(m->SearchDone());
    EXPECT_EQ(u8(m->IMEHelpText()), " 1:一b 2:二b 3:三b 4:四b 5:五b 6:六b 7:七b 8:八b 9:九b");
    m->PageDown();
    EXPECT_EQ(m->DispStartPoint(), 9);
    // An end before the start marks an empty page, and only now is the search done.
    EXPECT_EQ(m->DispEndPoint(), 8);
    EXPECT_EQ(m->IMEHelpText(), u"");
    EXPECT_TRUE(m->SearchDone());
    m->PageDown(); // nothing further
    EXPECT_EQ(m->DispStartPoint(), 9);
    m->PageUp();
    EXPECT_EQ(m->DispStartPoint(), 0);
    EXPECT_EQ(m->DispEndPoint(), 8);
    // After PageUp, the texts are shown without their missing letters.
    EXPECT_EQ(u8(m->IMEHelpText()), " 1:一 2:二 3:三 4:四 5:五 6:六 7:七 8:八 9:九");
}

TEST(ConversionTest, TenCandidatesPageWithAndWithoutRemainingLetters) {
    LoadedMethod m(numberedEntries("ab", 10));
    m->PrCurrentCode(u"a");
    EXPECT_EQ(u8(m->IMEHelpText()), " 1:一b 2:二b 3:三b 4:四b 5:五b 6:六b 7:七b 8:八b 9:九b");
    m->PageDown();
    // PageDown keeps the missing letters; once PageUp has been used they stay off, on later pages
    // too.
    EXPECT_EQ(u8(m->IMEHelpText()), " 1:十b");
    EXPECT_EQ(m->DispStartPoint(), 9);
    EXPECT_EQ(m->DispEndPoint(), 9);
    EXPECT_EQ(m->CodesEndPoint(), 10);
    m->PageUp();
    EXPECT_EQ(u8(m->IMEHelpText()), " 1:一 2:二 3:三 4:四 5:五 6:六 7:七 8:八 9:九");
    m->PageUp(); // the first page stays
    EXPECT_EQ(m->DispStartPoint(), 0);
    m->PageDown();
    EXPECT_EQ(u8(m->IMEHelpText()), " 1:十");
    // Because GetIMECode takes a match index, DispStartPoint gives the first text on the shown
    // page.
    EXPECT_EQ(u8(m->GetIMECode(m->DispStartPoint())), "十");
}

TEST(ConversionTest, PagingContinuesIntoLongerCodes) {
    LoadedMethod m(numberedEntries("a", 5) + numberedEntries("ab", 12));
    m->PrCurrentCode(u"a");
    // The five exact a entries come first, then the ab entries with their b fill the remaining
    // places.
    EXPECT_EQ(u8(m->IMEHelpText()), " 1:一 2:二 3:三 4:四 5:五 6:一b 7:二b 8:三b 9:四b");
    m->PageDown();
    EXPECT_EQ(u8(m->IMEHelpText()), " 1:五b 2:六b 3:七b 4:八b 5:九b 6:十b 7:甲b 8:乙b");
    // There are 5 + 12 = 17 matches in all, so the second page holds indices 9 to 16.
    EXPECT_EQ(m->CodesEndPoint(), 17);
    EXPECT_TRUE(m->SearchDone());
}

TEST(ConversionTest, SpaceMarkGivesASevenCharacterCandidate) {
    std::u16string table = entry("abcd", "七个字的长词组");
    // Position 5 of this entry holds a space, which marks a seven-character text; lookup and
    // FindCodes still give all seven characters.
    ASSERT_EQ(table[5], u' ');
    LoadedMethod m(table);
    m->PrCurrentCode(u"abc");
    EXPECT_EQ(u8(m->IMEHelpText()), " 1:七个字的长词组d");
    EXPECT_EQ(u8(m->FindCodes(u16("七个字的长词组"))), "七个字的长词组 - : abcd ");
}

TEST(ConversionTest, FindCodesListsEveryCodeInTableOrder) {
    // After the table come MaxCode 4, the used codes ab, and code names by length: Name1 for
    // one-letter codes and Name4 for four-letter ones.
    LoadedMethod m(entries({{"a", "甲"}, {"b", "乙"}, {"aaaa", "甲"}, {"ab", "甲乙"}}), 4, "ab",
                   "[CodesName]\nName1=一级\nName4=全码\n");
    // Spaces around the text are dropped. Codes come in table order, each after the name for its
    // length.
    EXPECT_EQ(u8(m->FindCodes(u16("  甲 "))), "甲 - 一级: a 全码: aaaa ");
    EXPECT_EQ(m->MinLenCode(), u"a");
    EXPECT_EQ(m->MaxLenCode(), u"aaaa");
    // The two-letter code has no name, so its label is empty.
    EXPECT_EQ(u8(m->FindCodes(u16("甲乙"))), "甲乙 - : ab ");
    EXPECT_EQ(u8(m->FindCodes(u16("丙"))), "丙 - ");
    // MinLenCode and MaxLenCode belong to the last lookup and are empty when nothing was found.
    EXPECT_EQ(m->MinLenCode(), u"");
    EXPECT_EQ(m->MaxLenCode(), u"");
}

TEST(ConversionTest, FindCodesLeavesOutCodesLongerThanMaxCode) {
    LoadedMethod m(entries({{"abc", "甲"}, {"ab", "甲"}}), 2, "abc", "[CodesName]\nName2=二码\n");
    // abc is longer than MaxCode 2, so it is not listed, and MaxLenCode takes only the listed
    // code.
    EXPECT_EQ(u8(m->FindCodes(u16("甲"))), "甲 - 二码: ab ");
    EXPECT_EQ(m->MinLenCode(), u"abc"); // still the first code found
    EXPECT_EQ(m->MaxLenCode(), u"ab");
}

// A search for another code in between leaves nothing behind that changes the order of the second
// page.
TEST(ConversionTest, SameCodeTwiceGivesTheSameOrder) {
    LoadedMethod m(numberedEntries("ab", 12) + numberedEntries("abc", 3));
    m->PrCurrentCode(u"ab");
    m->PageDown();
    std::u16string first = m->IMEHelpText();
    m->PrCurrentCode(u"c");
    m->PrCurrentCode(u"ab");
    m->PageDown();
    EXPECT_EQ(m->IMEHelpText(), first);
}

} // namespace
} // namespace kelvo::ime

namespace kelvo::ime {
namespace {

// tableEntries splits a raw table into code and text pairs and stops at the first entry it cannot
// read whole.
TEST(TableEntriesTest, EveryEntryInOrderUpToWhereTheTableStopsReading) {
    using testing::entry;
    const std::u16string table =
        entry("a", "工") + entry("trwu", "我们") + entry("abcd", "七个字的长词组");
    const std::vector<TableEntry> entries = tableEntries(table);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].code, u"a");
    EXPECT_EQ(entries[0].text, u"工");
    EXPECT_EQ(entries[1].code, u"trwu");
    EXPECT_EQ(entries[1].text, u"我们");
    EXPECT_EQ(entries[2].text, u"七个字的长词组") << "a space marks seven characters";
    // Cut inside the last entry, or garbage after a good one: the good ones only.
    EXPECT_EQ(tableEntries(table.substr(0, table.size() - 2)).size(), 2u);
    // Two CJK units after a good entry form no entry and are dropped.
    EXPECT_EQ(tableEntries(entry("a", "工") + u"\u4e00\u4e00").size(), 1u);
    EXPECT_TRUE(tableEntries(u"").empty());
}

} // namespace
} // namespace kelvo::ime
