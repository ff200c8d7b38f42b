/*
 * Tests how IMEDriver loads an input method from a home folder. writeMethod places a description
 * .ini and a .dat code table under IME, LoadIME reads them, and the getters expose the
 * description, the topic lists and the state of the conversion. The cases cover defaults and loose
 * boolean values, topic lists that end at the first missing caption, refused descriptions that
 * leave the previously loaded table in use, the busy callback around a load, the CodeTable index
 * built on demand, and damaged or very large tables that must load without leaving the table's
 * bounds.
 */
#include "core/ime/IMEDriver.h"
#include "support/MethodFiles.h"
#include "support/TableText.h"

#include <gtest/gtest.h>
#include <random>

namespace kelvo::ime {
namespace {

using testing::definition;
using testing::entry;
using testing::TestFolder;
using testing::u16;
using testing::writeMethod;

// With MaxCodes 4, names 1 to 4 are read and Name5 is ignored; absent names read as empty. MinHelp
// and OpenIME are not given, so both default to true.
TEST(LoadIMETest, ReadsDescriptionWithDefaults) {
    TestFolder home;
    writeMethod(home, "wb",
                definition("五笔", 4, "abcdefghijklmnopqrstuvwxy",
                           "[CodesName]\nName1=一级简码\nName2=二级简码\nName4=全码\nName5=五码\n"),
                entry("a", "工"));
    IMEDriver engine(home.path());
    ASSERT_TRUE(engine.LoadIME());
    EXPECT_EQ(engine.IMEName(), u16("五笔"));
    EXPECT_EQ(engine.MaxCode(), 4);
    EXPECT_EQ(engine.UsedCodes(), u"abcdefghijklmnopqrstuvwxy");
    EXPECT_TRUE(engine.MinHelp());
    EXPECT_TRUE(engine.OpenIME());
    EXPECT_EQ(engine.PrCodesName(0), u"");
    EXPECT_EQ(engine.PrCodesName(1), u16("一级简码"));
    EXPECT_EQ(engine.PrCodesName(3), u"");
    EXPECT_EQ(engine.PrCodesName(4), u16("全码"));
    EXPECT_THROW(engine.PrCodesName(5), std::out_of_range); // only names 1 to MaxCode are read
    EXPECT_EQ(engine.IMESource(), entry("a", "工"));
    // The conversion starts with no list.
    EXPECT_EQ(engine.DispStartPoint(), -1);
    EXPECT_EQ(engine.CodesEndPoint(), -1);
    EXPECT_TRUE(engine.SearchDone());
}

// False and 0 read as false, while true and -1 read as true; a value that is neither keeps the
// default of true.
TEST(LoadIMETest, BooleanKeys) {
    struct Case {
        const char* minHelp;
        const char* openIME;
        bool expectMinHelp, expectOpenIME;
    } cases[] = {
        {"False", "0", false, false},
        {"true", "False", true, false},
        {"0", "-1", false, true},
        {"nonsense", "nonsense", true, true},
    };
    for (const Case& c : cases) {
        TestFolder home;
        writeMethod(home, "x",
                    definition("甲", 1, "a") + "MinHelp=" + c.minHelp + "\nOpenIME=" + c.openIME +
                        "\n",
                    u"");
        IMEDriver engine(home.path());
        ASSERT_TRUE(engine.LoadIME());
        EXPECT_EQ(engine.MinHelp(), c.expectMinHelp) << c.minHelp;
        EXPECT_EQ(engine.OpenIME(), c.expectOpenIME) << c.openIME;
    }
}

TEST(LoadIMETest, TopicListsEndAtTheFirstEmptyCaption) {
    TestFolder home;
    std::string menus = "[MenuOne]\n";
    // Entries 0 to 3 get TextStart 10n+1 and Index n+1; only entry 2 is hidden.
    for (int n = 0; n < 4; ++n)
        menus += "Caption" + std::to_string(n) + "=T" + std::to_string(n) + "\nTextStart" +
                 std::to_string(n) + "=" + std::to_string(10 * n + 1) + "\nTextLength" +
                 std::to_string(n) + "=7\nIndex" + std::to_string(n) + "=" + std::to_string(n + 1) +
                 "\nVisible" + std::to_string(n) + "=" + (n == 2 ? "0" : "1") + "\n";
    // No Caption4 exists, so the list stops there and Caption5 is never reached; MenuMulti has no
    // Caption0, so its list is empty from the start.
    menus += "Caption5=never read\n[MenuMulti]\nCaption1=unreachable\nTextStart1=5\n";
    writeMethod(home, "x", definition("甲", 4, "abc", menus), u"");
    IMEDriver engine(home.path());
    ASSERT_TRUE(engine.LoadIME());
    // The total is the last entry read, 3, not the number of entries.
    EXPECT_EQ(engine.CodesMsgTotal(), 3);
    EXPECT_EQ(engine.CodesCaption(3), u"T3");
    EXPECT_EQ(engine.CodesStart(3), 31);
    EXPECT_EQ(engine.CodesLength(3), 7);
    EXPECT_EQ(engine.CodesIndex(3), 4);
    EXPECT_FALSE(engine.CodesVisible(2)); // hidden, but keeps its index
    EXPECT_EQ(engine.CodesCaption(2), u"T2");
    EXPECT_TRUE(engine.CodesVisible(3));
    // The empty entry that ended the list stays readable; beyond it nothing.
    EXPECT_EQ(engine.CodesStart(4), 0);
    EXPECT_EQ(engine.CodesCaption(4), u"");
    EXPECT_EQ(engine.CodesCaption(5), u"");
    EXPECT_FALSE(engine.CodesVisible(99));
    EXPECT_THROW(engine.CodesStart(5), std::out_of_range);

    // An empty list reports -1, unlike the 0 left behind after a refused load in the next test.
    EXPECT_EQ(engine.WordMsgTotal(), -1);
    EXPECT_EQ(engine.WordCaption(1), u"");
}

TEST(LoadIMETest, RefusedDefinitionsKeepThePreviousTable) {
    struct Case {
        std::string description;
        const char* why;
    } cases[] = {
        {"Name=乙\nMaxCodes=0\nUsedCodes=a\n", "MaxCodes 0"},
        {"Name=乙\nMaxCodes=abc\nUsedCodes=a\n", "MaxCodes not a number"},
        {"Name=乙\nMaxCodes=300\nUsedCodes=a\n", "MaxCodes past a byte"},
        {"Name=乙\nMaxCodes=-1\nUsedCodes=a\n", "MaxCodes negative"},
        {"Name=乙\nMaxCodes=4\n", "no UsedCodes"},
        {"MaxCodes=4\nUsedCodes=a\n", "no Name"},
        {"", "empty file"},
    };
    for (const Case& c : cases) {
        TestFolder home;
        writeMethod(home, "a", definition("甲", 2, "ab") + "OpenIME=0\n[CodesName]\nName1=一\n",
                    entry("a", "工"));
        home.writeGbk("IME/b.ini", "[Description]\n" + c.description);
        home.writeBytes("IME/b.dat", text::encodeCp936(entry("b", "了")));
        // An empty Name keeps a file out of the catalogue; point at it through the index.
        IMEDriver engine(home.path());
        ASSERT_TRUE(engine.LoadIME());
        // Starting a conversion here lets the test see the reset that follows the refused load.
        engine.PrCurrentCode(u"a");
        engine.IMEFileIndex = engine.IMECount() == 1 ? 1 : 7;
        EXPECT_FALSE(engine.LoadIME()) << c.why;
        // Conversion reset, topics emptied, the old table and flags still there.
        EXPECT_EQ(engine.CodesEndPoint(), -1) << c.why;
        EXPECT_EQ(engine.DispStartPoint(), -1) << c.why;
        EXPECT_EQ(engine.CodesMsgTotal(), 0) << c.why;
        EXPECT_EQ(engine.WordMsgTotal(), 0) << c.why;
        EXPECT_EQ(engine.CodesCaption(0), u"") << c.why;
        EXPECT_FALSE(engine.CodesVisible(0)) << c.why;
        EXPECT_EQ(engine.IMESource(), entry("a", "工")) << c.why;
        EXPECT_FALSE(engine.OpenIME()) << c.why;
        EXPECT_EQ(engine.PrCodesName(1), u16("一")) << c.why;
    }
}

// A refused file still leaves its own description values and .dat path readable, even though the
// old table stays in use.
TEST(LoadIMETest, RefusalDescribesTheRefusedFile) {
    TestFolder home;
    writeMethod(home, "a", definition("甲", 2, "ab"), entry("a", "工"));
    writeMethod(home, "b", "[Description]\nName=乙\nMaxCodes=0\nUsedCodes=xyz\nMinHelp=False\n",
                u"");
    IMEDriver engine(home.path());
    ASSERT_TRUE(engine.LoadIME());
    engine.IMEFileIndex = 1;
    EXPECT_FALSE(engine.LoadIME());
    EXPECT_EQ(engine.IMEName(), u16("乙"));
    EXPECT_EQ(engine.MaxCode(), 0);
    EXPECT_EQ(engine.UsedCodes(), u"xyz");
    EXPECT_FALSE(engine.MinHelp());
    EXPECT_EQ(engine.IMEDatFile(), (home / "IME" / "b.dat").string());
}

// MaxCodes 0 is refused, and the callback receives true before the load and false after it.
TEST(LoadIMETest, BusyPointerCoversTheLoadAndEndsOnRefusal) {
    TestFolder home;
    writeMethod(home, "a", definition("甲", 0, "a"), u"");
    std::vector<bool> calls;
    IMEDriver engine(home.path(), [&](bool busy) { calls.push_back(busy); });
    EXPECT_FALSE(engine.LoadIME());
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

// The index starts empty, and each lookup indexes only the part it needs: a second lookup under
// the same first argument adds nothing, while a different first argument indexes one more part.
TEST(LoadIMETest, IndexIsBuiltWhenFirstNeeded) {
    ime::CodeTable table(entry("ab", "工") + entry("abc", "了"), 4, u"abc");
    EXPECT_EQ(table.indexedEntries(), 0u);
    EXPECT_EQ(table.findCode(3, u"ab", 1), 6);
    EXPECT_EQ(table.indexedEntries(), 1u);
    EXPECT_EQ(table.findCode(3, u"ac", 1), 0); // an empty part of the index
    EXPECT_EQ(table.findCode(2, u"ab", 1), 1);
    EXPECT_EQ(table.indexedEntries(), 2u);
}

// A missing .dat loads as an empty table rather than failing, and a conversion then finds no
// entries.
TEST(LoadIMETest, MissingCodeTableLoadsAsEmpty) {
    TestFolder home;
    home.writeGbk("IME/a.ini", definition("甲", 2, "ab"));
    IMEDriver engine(home.path());
    ASSERT_TRUE(engine.LoadIME());
    EXPECT_EQ(engine.IMESource(), u"");
    engine.PrCurrentCode(u"a");
    EXPECT_EQ(engine.CodesEndPoint(), 0);
}

// Damaged and hostile files load to something sane and every operation on them
// stays inside the table.
TEST(LoadIMETest, DamagedTablesAreSafeToUse) {
    // The fixed seed makes the noise the same on every run.
    std::mt19937 random(7);
    std::string noise(200000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    std::u16string truncated = entry("ab", "工人") + entry("abc", "工人们");
    // Dropping the last two characters cuts the final entry short.
    truncated.resize(truncated.size() - 2);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"noise", noise},
        {"truncated last entry", text::encodeCp936(truncated)},
        {"mark 0", std::string("\0a\x01\xB9\xA4\x00", 6)},
        {"lead byte at the end", "\x02"
                                 "ab\x01\xB9"},
        {"huge text mark", "\x01"
                           "a\x7F\xB9\xA4"},
        {"two-byte text mark", "\x01"
                               "a\xB9\xA4\xB9\xA4"},
    };
    for (const Case& c : cases) {
        TestFolder home;
        // Topic values with huge, negative or out-of-table starts and lengths, so reading topics
        // must clamp to the table.
        std::string menus = "[MenuOne]\nCaption0=x\nTextStart0=1\nTextLength0=999999\nIndex0=1\n"
                            "Caption1=y\nTextStart1=-5\nTextLength1=-3\nIndex1=2\n"
                            "[MenuMulti]\nCaption0=z\nTextStart0=2\nTextLength0=50\nIndex0=2\n"
                            "Caption1=w\nTextStart1=1\nTextLength1=100000\nIndex1=7\n";
        home.writeGbk("IME/a.ini", definition("甲", 4, "abc", menus));
        home.writeBytes("IME/a.dat", c.bytes);
        IMEDriver engine(home.path());
        ASSERT_TRUE(engine.LoadIME()) << c.what;
        for (std::u16string code : {u"a", u"ab", u"abc", u"abcd", u"abcde", u"x", u"\x01"}) {
            engine.PrCurrentCode(code);
            for (int i = 0; i < 5; ++i)
                engine.PageDown();
            engine.PageUp();
            // However far paging runs past either end, the shown range must not pass the end of
            // the found entries.
            EXPECT_LE(engine.DispEndPoint(), engine.CodesEndPoint()) << c.what;
        }
        for (std::u16string text : {u"工", u"工人", u"", u"a", u"\x01", u"       "})
            engine.FindCodes(text);
        engine.CodesNum = 50;
        engine.WordNum = 50;
        for (int topic = 0; topic < 3; ++topic) {
            std::u16string chars = engine.GetSomeWord(1, topic);
            std::u16string words = engine.GetSomeWord(2, topic);
            // With CodesNum 50, a topic gives either nothing or exactly 148 characters (50 * 3 -
            // 2).
            EXPECT_TRUE(chars.empty() || chars.size() == 50 * 3 - 2) << c.what;
            EXPECT_LE(words.size(), 50u * 9) << c.what;
        }
    }
}

// A 10000-character Name and a longer UsedCodes are both cut to 188 characters.
TEST(LoadIMETest, HugeValuesAndTablesDoNotBreakTheLoad) {
    TestFolder home;
    std::string big;
    while (big.size() < 10000)
        big += "abcd";
    home.writeGbk("IME/a.ini", "[Description]\nName=" + std::string(10000, 'N') +
                                   "\nMaxCodes=4\nUsedCodes=" + big + "\n");
    // 50 MB of entries: loaded whole, answered by plain searches.
    std::string unit = text::encodeCp936(entry("abcd", "工") + entry("abd", "人"));
    std::string table;
    // Reserving about 50 MiB up front lets the table grow without repeated reallocation.
    table.reserve((50u << 20) + 16);
    while (table.size() < (50u << 20))
        table += unit;
    // The abc entry is appended after all the repeated units, so searches must reach the very end
    // of the table.
    table += text::encodeCp936(entry("abc", "了"));
    home.writeBytes("IME/a.dat", table);
    IMEDriver engine(home.path());
    ASSERT_TRUE(engine.LoadIME());
    EXPECT_EQ(engine.IMEName().size(), 188u);
    EXPECT_EQ(engine.UsedCodes().size(), 188u);
    EXPECT_EQ(engine.UsedCodes().substr(0, 8), u"abcdabcd");
    engine.PrCurrentCode(u"abc");
    // Only nine candidates are listed: 了 with its exact code first, then 工 entries whose code goes
    // one key further, shown with the extra d.
    EXPECT_EQ(engine.IMEHelpText(), u16(" 1:了 2:工d 3:工d 4:工d 5:工d 6:工d 7:工d 8:工d 9:工d"));
    EXPECT_EQ(engine.FindCodes(u"了"), u16("了 - : abc "));
    EXPECT_EQ(engine.MinLenCode(), u"abc");
}

} // namespace
} // namespace kelvo::ime
