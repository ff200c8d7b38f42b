/*
 * Checks how a drill file is parsed into captioned drills of single-character items with optional
 * notes, and how IMEDriver adds the drills found beside a method's table as further practice
 * topics. parseDrills gets raw UTF-8 text, counts the lines it cannot use and caps how many drills
 * and items it keeps. The driver tests write a method and its `.drills` file into a TestFolder,
 * load it, then read the topics, the practice lists drawn in order, the notes and the load
 * problems.
 */
#include "core/ime/DrillFile.h"
#include "core/ime/IMEDriver.h"
#include "support/MethodFiles.h"
#include "support/TableText.h"

#include <gtest/gtest.h>

namespace kelvo::ime {
namespace {

using testing::definition;
using testing::entry;
using testing::TestFolder;
using testing::u16;
using testing::writeMethod;

TEST(DrillFileTest, ReadsDrillsInOrderWithTheirNotes) {
    // A byte-order mark, a '#' line, CRLF endings, spaces and tabs around text and note, and a
    // blank line must all be accepted without counting a skipped line.
    const DrillFile file = parseDrills("\xEF\xBB\xBF# 小鹤双拼\n"
                                       "[声母 zh ch sh]\r\n"
                                       "中\tzhong\r\n"
                                       "  这 \t zhe \n"
                                       "\n"
                                       "[零声母]\n"
                                       "啊\n");
    ASSERT_EQ(file.drills.size(), 2u);
    EXPECT_EQ(file.drills[0].caption, u16("声母 zh ch sh"));
    ASSERT_EQ(file.drills[0].items.size(), 2u);
    EXPECT_EQ(file.drills[0].items[0].text, u16("中"));
    EXPECT_EQ(file.drills[0].items[0].note, u"zhong");
    EXPECT_EQ(file.drills[0].items[1].text, u16("这"));
    EXPECT_EQ(file.drills[0].items[1].note, u"zhe");
    // An item line without a tab and note gets an empty note.
    EXPECT_EQ(file.drills[1].items[0].note, u"") << "a note may be left out";
    EXPECT_EQ(file.skippedLines, 0);
}

TEST(DrillFileTest, LinesThatAreNoItemAreSkippedAndCounted) {
    struct Case {
        const char* name;
        std::string text;
        int skipped, firstSkipped;
        std::size_t drills;
    } cases[] = {
        {"item before any caption", "中\tzhong\n[甲]\n这\n", 1, 1, 1},
        {"two characters", "[甲]\n中国\tzhongguo\n这\n", 1, 2, 1},
        {"control character", "[甲]\n\x01\tx\n这\n", 1, 2, 1},
        {"caption not closed", "[甲\n这\n", 2, 1, 0},
        {"empty caption", "[]\n这\n", 2, 1, 0},
        {"note too long", "[甲]\n这\t" + std::string(40, 'a') + "\n", 1, 2, 0},
        {"caption too long", "[" + std::string(60, 'a') + "]\n这\n", 2, 1, 0},
        {"not UTF-8", "[甲]\n\xff\xfe\n这\n", 1, 2, 1},
    };
    for (const Case& c : cases) {
        const DrillFile file = parseDrills(c.text);
        EXPECT_EQ(file.skippedLines, c.skipped) << c.name;
        EXPECT_EQ(file.firstSkipped, c.firstSkipped) << c.name;
        EXPECT_EQ(file.drills.size(), c.drills) << c.name << ": a drill without items is dropped";
    }
}

// kMaxDrills + 5 drills of two lines each: the five drills beyond the cap are dropped, and their
// 10 lines are counted as skipped.
TEST(DrillFileTest, BoundsHoldOnHugeFiles) {
    std::string many;
    for (std::size_t i = 0; i < kMaxDrills + 5; ++i)
        many += "[d" + std::to_string(i) + "]\n这\n";
    const DrillFile drills = parseDrills(many);
    EXPECT_EQ(drills.drills.size(), kMaxDrills);
    EXPECT_EQ(drills.skippedLines, 10);

    std::string items = "[甲]\n";
    for (std::size_t i = 0; i < kMaxDrillItems + 3; ++i)
        items += "这\n";
    // Items beyond kMaxDrillItems are dropped from the drill; only the item count is checked here.
    EXPECT_EQ(parseDrills(items).drills.at(0).items.size(), kMaxDrillItems);
}

// A method with a drill file beside it: its drills follow the table's topics, are
// practised in their order from where the last list stopped, and say each item's note.
TEST(DrillTopicsTest, DrillsFollowTheTopicsAndGoOnInOrder) {
    // The table's own topic (caption 常用字) comes first, and the file's two drills follow as topics
    // 1 and 2.
    TestFolder home;
    writeMethod(home, "sp",
                definition("双拼", 2, "abcdefghijklmnopqrstuvwxyz",
                           "[MenuOne]\nCaption0=常用字\nTextStart0=1\nTextLength0=4\nIndex0=1\n"
                           "Visible0=1\nByText0=1\n"),
                entry("vs", "中") + entry("ve", "这") + entry("aa", "啊"));
    home.writeBytes("IME/sp.drills", "[声母]\n中\tzhong\n这\tzhe\n[零声母]\n啊\ta\n");
    IMEDriver engine(home.path());
    ASSERT_TRUE(engine.LoadIME());
    EXPECT_TRUE(engine.LoadProblems().empty());
    ASSERT_EQ(engine.CodesMsgTotal(), 2);
    EXPECT_EQ(engine.CodesCaption(0), u16("常用字"));
    EXPECT_EQ(engine.CodesCaption(1), u16("声母"));
    EXPECT_EQ(engine.CodesCaption(2), u16("零声母"));
    // A drill topic is visible though the drill file has no Visible key.
    EXPECT_TRUE(engine.CodesVisible(2));
    EXPECT_EQ(engine.CodesCaption(3), u"") << "the list still ends with an empty entry";
    EXPECT_EQ(engine.CodesIndex(1), 1);

    // Three items per practice list, so the cycle through a drill's items shows in one list.
    engine.CodesNum = 3;
    // A drill's items come in file order and wrap around: 中 这 中. The next list goes on from 这.
    EXPECT_EQ(engine.GetSomeWord(1, 1), u16("中  这  中"));
    EXPECT_EQ(engine.GetSomeWord(1, 1), u16("这  中  这")) << "goes on where it stopped";
    // A drill with a single item repeats it for the whole list.
    EXPECT_EQ(engine.GetSomeWord(1, 2), u16("啊  啊  啊"));
    // A note is looked up within the given topic only. Topic 0 comes from the table and has none,
    // and an index past the topics gives an empty note.
    EXPECT_EQ(engine.CodesNote(1, u16("这")), u"zhe");
    EXPECT_EQ(engine.CodesNote(2, u16("这")), u"") << "another drill's item";
    EXPECT_EQ(engine.CodesNote(0, u16("中")), u"") << "a topic of the table has no notes";
    EXPECT_EQ(engine.CodesNote(9, u16("中")), u"");
    // The practice is typed through the table as any other.
    EXPECT_EQ(engine.lookUpCodes(u16("这")).first, u"ve");
}

TEST(DrillTopicsTest, ADamagedDrillFileIsReportedAndTheMethodStillLoads) {
    TestFolder home;
    writeMethod(home, "sp", definition("双拼", 2, "abc"), entry("ab", "中"));
    home.writeBytes("IME/sp.drills", "[甲]\n中\n中国\nnonsense line\n");
    IMEDriver engine(home.path());
    // A damaged drill file does not stop the method from loading; it is reported among the load
    // problems.
    ASSERT_TRUE(engine.LoadIME());
    EXPECT_EQ(engine.CodesMsgTotal(), 0);
    ASSERT_EQ(engine.LoadProblems().size(), 1u);
    EXPECT_EQ(engine.LoadProblems()[0].problem, Problem::DrillLinesSkipped);
    EXPECT_EQ(engine.LoadProblems()[0].line, 3);
    EXPECT_EQ(
        describe(engine.LoadProblems()[0]),
        u16("“sp.drills”：第 3 行既不是练习的标题也不是“一个字、Tab、注释”，已忽略（共 2 行）"));

    // A folder where the drill file should be cannot be read, which is reported as
    // DrillsUnreadable instead of as skipped lines.
    std::filesystem::create_directory(home.path() / "IME" / "other.drills");
    writeMethod(home, "other", definition("其他", 2, "abc"), entry("ab", "中"));
    IMEDriver other(home.path());
    // Picks the second method by its shown name, since both methods sit in one folder.
    for (int i = 0; i <= other.IMECount(); ++i)
        if (other.PrIMEName(i) == u16("其他")) other.IMEFileIndex = i;
    ASSERT_TRUE(other.LoadIME());
    ASSERT_EQ(other.LoadProblems().size(), 1u);
    EXPECT_EQ(other.LoadProblems()[0].problem, Problem::DrillsUnreadable);
}

} // namespace
} // namespace kelvo::ime
