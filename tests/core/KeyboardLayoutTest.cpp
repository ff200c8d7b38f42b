/*
 * Tests the keyboard helpers by their expected results: which key index types a character, the
 * strict and lenient number readers used for layout values, the hint labels that record where in a
 * code each key is pressed, the names shown to a learner for key indices, the layout reader and
 * the search for layout files. The layout tests build a profile through the layout helper, so each
 * case states only its general values and its per-key lines. readLayout then returns the keys it
 * read and, on failure, the kind of failure and the numbered value where it stopped.
 */
#include "core/keyboard/KeyboardLayout.h"

#include "core/keyboard/HintLabels.h"
#include "core/keyboard/KeyNames.h"
#include "core/profile/ProfileFile.h"
#include "core/profile/ValueReading.h"
#include "support/TableText.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace kelvo::keyboard {
namespace {

using testing::u16;

// Digits map to the keypad indices 96 to 105, while the symbols typed with Shift over the top-row
// digits map to the top-row keys 48 to 57; '*', '+' and '-' go to 106, 107 and 109; both cases of
// a letter share the upper-case index.
TEST(CharKeyIndexTest, AsTabled) {
    struct Case {
        char c;
        int key;
    } cases[] = {{' ', 32},  {'!', 49},  {'"', 222}, {'(', 57},  {')', 48},  {'*', 106},
                 {'+', 107}, {',', 188}, {'-', 109}, {'.', 190}, {'/', 191}, {'0', 96},
                 {'1', 97},  {'9', 105}, {':', 186}, {';', 186}, {'<', 188}, {'=', 187},
                 {'?', 191}, {'@', 50},  {'A', 65},  {'Z', 90},  {'[', 219}, {'\\', 220},
                 {'^', 54},  {'_', 189}, {'`', 192}, {'a', 65},  {'z', 90},  {'{', 219},
                 {'|', 220}, {'}', 221}, {'~', 192}};
    for (const Case& c : cases)
        EXPECT_EQ(CharKeyIndex(c.c), c.key) << c.c;
    // The characters just outside the printable range, 31 and 127, have no key and come back as
    // -1.
    EXPECT_EQ(CharKeyIndex(31), -1);
    EXPECT_EQ(CharKeyIndex(127), -1);
}

// strictInteger accepts the whole text or nothing, while leadingInteger reads as much as it can
// and gives 0 when nothing is readable. Both take the &H hex prefix in either case; a 32-bit hex
// value such as &HFFFFFFFF comes back as -1; 2.5 becomes 2 and 3.5 becomes 4, so halves go to the
// even neighbour. An oversized number is refused by the strict reader but clamps to the largest
// int32 in the lenient one.
TEST(LayoutValuesTest, StrictIntegersAndLeadingColours) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> strict;
        std::int32_t leading;
    } cases[] = {
        {"12", 12, 12},
        {"  12  ", 12, 12},
        {"&HFF", 255, 255},
        {"&hffffff", 16777215, 16777215},
        {"&HFFFFFFFF", -1, -1},
        {"2.5", 2, 2},
        {"3.5", 4, 4},
        {"-7", -7, -7},
        {"", std::nullopt, 0},
        {"white", std::nullopt, 0},
        {"12px", std::nullopt, 12},
        {"&H", std::nullopt, 0},
        {"&HG1", std::nullopt, 0},
        {"99999999999", std::nullopt, 2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(profile::strictInteger(u16(c.text)), c.strict) << c.text;
        EXPECT_EQ(profile::leadingInteger(u16(c.text)), c.leading) << c.text;
    }
}

// Each number is appended after its own leading space, so labels build up as " 1", then " 1 2".
TEST(HintLabelTest, NumbersFollowEachOtherWithASpace) {
    EXPECT_EQ(withHintNumber(u"", 1), u" 1");
    EXPECT_EQ(withHintNumber(withHintNumber(u"", 1), 2), u" 1 2");
    EXPECT_EQ(withHintNumber(u" 1", 3), u" 1 3");
}

TEST(HintLabelTest, TheHintedKeysAreReadBackInTypingOrder) {
    // "aab" then "c": A holds 1 and 2, B 3, C 4; a key may come back later in the code.
    const std::map<int, std::u16string> labels{{'A', u" 1 2"}, {'C', u" 4"}, {'B', u" 3 5"}};
    // Positions are sorted across all labels: 1 and 2 on A, 3 on B, 4 on C, 5 on B, so B appears
    // twice.
    EXPECT_EQ(hintedKeysInOrder(labels), (std::vector<int>{'A', 'A', 'B', 'C', 'B'}));
    EXPECT_EQ(hintPositions(u" 12 3"), (std::vector<int>{12, 3}));
    EXPECT_EQ(hintPositions(u""), std::vector<int>{});
    // A label is made here, but nothing it holds may overflow or be taken as a place.
    EXPECT_EQ(hintPositions(u" 0 x 99999999999999999999"), (std::vector<int>{99999}));
    // An empty label map gives an empty order.
    EXPECT_TRUE(hintedKeysInOrder({}).empty());
}

// Keys without a plain printed name fall back to a prefix followed by the index, as 250 shows;
// keypad keys carry their own prefix.
TEST(KeyNameTest, KeysAreNamedAsALearnerKnowsThem) {
    const std::pair<int, const char16_t*> cases[] = {
        {'A', u"A"},        {'7', u"7"},  {32, u"空格"}, {186, u";"},       {220, u"\\"},
        {16, u"Shift"},     {8, u"退格"}, {13, u"回车"}, {96, u"小键盘 0"}, {105, u"小键盘 9"},
        {107, u"小键盘 +"}, {112, u"F1"}, {123, u"F12"}, {37, u"左箭头"},   {250, u"键 250"},
    };
    for (const auto& [index, name] : cases)
        EXPECT_EQ(keyName(index), name) << index;
}

// A layout as the reader sees it, its keys listed in KeyLayout.
profile::ProfileFile layout(const std::string& general, const std::string& keys) {
    // The Name value is always present, so only the general and key lines differ between tests.
    return profile::ProfileFile::parse("[DefaultLayout]\nName=测试\n" + general +
                                       "\n[KeyLayout]\n" + keys);
}

// These layout-wide values act as defaults for every key that lacks its own numbered value.
const std::string kShapes = "DispShape=4\nHelpShape=0\nBorderWidth=2\nHeight=600\nWidth=600\n"
                            "DispBorderColor=&H00C000\nHelpBorderColor=255\n";

// KeyTotal is the highest key number, not a count: KeyTotal=2 reads keys 0, 1 and 2, and Index3 is
// ignored. Key 0 inherits every default, including the hex DispBorderColor read as 0xC000, while
// key 1 overrides only Width and HelpShape.
TEST(LayoutReaderTest, KeyTotalTwoReadsThreeKeysWithTheLayoutWideDefaults) {
    const LayoutRead r = readLayout(layout(
        "KeyTotal=2\nBackColor=&HFFFFFF\nLblHelpNFColor=7\n" + kShapes,
        "Index0=65\nLeft0=0\nTop0=0\nIndex1=66\nLeft1=600\nTop1=0\nWidth1=900\nHelpShape1=5\n"
        "Index2=67\nLeft2=1200\nTop2=0\nIndex3=68\n"));
    ASSERT_TRUE(r.complete());
    EXPECT_EQ(r.BackColor, 16777215);
    ASSERT_EQ(r.keys.size(), 3u);
    const KeyRecord& plain = r.keys[0];
    EXPECT_EQ(plain.Index, 65);
    EXPECT_EQ(plain.Width, 600);
    EXPECT_EQ(plain.Height, 600);
    EXPECT_EQ(plain.BorderWidth, 2);
    EXPECT_EQ(plain.DispShape, 4);
    EXPECT_EQ(plain.HelpShape, 0);
    EXPECT_EQ(plain.HelpBorderColor, 255);
    EXPECT_EQ(plain.DispBorderColor, 0xC000);
    EXPECT_EQ(plain.LblHelpNFColor, 7);
    EXPECT_EQ(r.keys[1].Width, 900);
    EXPECT_EQ(r.keys[1].HelpShape, 5);
    EXPECT_EQ(r.keys[2].Left, 1200);
}

// Fingers 1 and 9 are kept and the hex &H4 reads as 4; a missing value, 10 and a word all become
// 0, and the read still completes.
TEST(LayoutReaderTest, AKeysFingerIsReadAndAnythingElseIsNoFingerButStopsNothing) {
    const LayoutRead r = readLayout(
        layout("KeyTotal=5\n" + kShapes,
               "Index0=65\nFinger0=1\nIndex1=66\nFinger1=9\nIndex2=67\n"
               "Index3=68\nFinger3=10\nIndex4=69\nFinger4=index\nIndex5=70\nFinger5=&H4\n"));
    ASSERT_TRUE(r.complete());
    std::vector<std::int32_t> fingers;
    for (const KeyRecord& key : r.keys)
        fingers.push_back(key.Finger);
    EXPECT_EQ(fingers, (std::vector<std::int32_t>{1, 9, 0, 0, 0, 4}));
}

// A word for BackColor gives 0 and no failure, unlike a word for Width, which fails as BadValue
// below.
TEST(LayoutReaderTest, BackColorAsAWordIsBlack) {
    EXPECT_EQ(
        readLayout(layout("KeyTotal=0\nBackColor=white\n" + kShapes, "Index0=65\n")).BackColor, 0);
}

// Every failing step stops the read there and keeps the keys before it.
TEST(LayoutReaderTest, EachFailingStepStopsTheBuildKeepingTheKeysBefore) {
    // General values are read before any key, so a failure there keeps no keys. Index must be
    // present and lie from 1 to 32767; a repeated Index fails at the repeat and keeps the two keys
    // before it. Shapes above 5 fail, and without the shape defaults a key's shape fails as 125. A
    // border width of 0 and a negative height both fail as BadSize. failedKey names the value
    // together with its key number.
    struct Case {
        const char* what;
        std::string general, keys;
        LayoutFailure failure;
        std::size_t keysKept;
        const char* where;
    } cases[] = {
        {"empty KeyTotal", "KeyTotal=\n" + kShapes, "Index0=65\n", LayoutFailure::BadValue, 0,
         "KeyTotal"},
        {"a word for a width", "KeyTotal=0\nWidth=wide\n" + kShapes, "Index0=65\n",
         LayoutFailure::BadValue, 0, "Width"},
        {"negative KeyTotal", "KeyTotal=-1\n" + kShapes, "", LayoutFailure::NegativeKeyTotal, 0,
         "KeyTotal"},
        {"absent Index", "KeyTotal=1\n" + kShapes, "Index0=65\nLeft1=0\n", LayoutFailure::BadIndex,
         1, "Index1"},
        {"Index 0", "KeyTotal=1\n" + kShapes, "Index0=65\nIndex1=0\n", LayoutFailure::BadIndex, 1,
         "Index1"},
        {"Index beyond 32767", "KeyTotal=0\n" + kShapes, "Index0=40000\n", LayoutFailure::BadIndex,
         0, "Index0"},
        {"duplicate Index", "KeyTotal=2\n" + kShapes, "Index0=65\nIndex1=66\nIndex2=65\n",
         LayoutFailure::DuplicateIndex, 2, "Index2"},
        {"shape 125 (no shapes given)", "KeyTotal=0\nBorderWidth=2\nHeight=600\nWidth=600\n",
         "Index0=65\n", LayoutFailure::BadShape, 0, "HelpShape0"},
        {"shape 6", "KeyTotal=1\n" + kShapes, "Index0=65\nIndex1=66\nDispShape1=6\n",
         LayoutFailure::BadShape, 1, "DispShape1"},
        {"outline width 0", "KeyTotal=1\n" + kShapes, "Index0=65\nIndex1=66\nBorderWidth1=0\n",
         LayoutFailure::BadSize, 1, "BorderWidth1"},
        {"negative height", "KeyTotal=0\n" + kShapes, "Index0=65\nHeight0=-5\n",
         LayoutFailure::BadSize, 0, "Height0"},
        {"a word for a key's left", "KeyTotal=1\n" + kShapes, "Index0=65\nIndex1=66\nLeft1=x\n",
         LayoutFailure::BadValue, 1, "Left1"},
    };
    for (const Case& c : cases) {
        const LayoutRead r = readLayout(layout(c.general, c.keys));
        EXPECT_EQ(r.failure, c.failure) << c.what;
        EXPECT_EQ(r.keys.size(), c.keysKept) << c.what;
        EXPECT_EQ(testing::u8(r.failedKey), c.where) << c.what;
    }
}

// Only files whose extension is .ini in any letter case and whose DefaultLayout has a Name count;
// .ini.bak and .txt are skipped. picturePath gives the .gif beside the layout, and a missing
// folder yields an empty list.
TEST(LayoutFilesTest, OnlyNamedIniFilesAreLayoutsInNameOrder) {
    testing::TestFolder home;
    home.writeGbk("KeyBoard/b.ini", "[DefaultLayout]\nName=乙\n");
    home.writeGbk("KeyBoard/US.INI", "[DefaultLayout]\nName=美式\n");
    home.writeGbk("KeyBoard/a.ini", "[DefaultLayout]\nKeyTotal=3\n"); // no Name: no layout
    home.writeGbk("KeyBoard/US.ini.bak", "[DefaultLayout]\nName=备份\n");
    home.writeGbk("KeyBoard/US.txt", "[DefaultLayout]\nName=文本\n");
    const std::vector<LayoutFile> found = findLayouts(home.path());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(testing::u8(found[0].name), "乙");
    EXPECT_EQ(found[0].path, (home / "KeyBoard" / "b.ini").string());
    EXPECT_EQ(testing::u8(found[1].name), "美式");
    EXPECT_EQ(picturePath(found[1].path), (home / "KeyBoard" / "US.gif").string());
    EXPECT_TRUE(findLayouts(home / "nowhere").empty());
}

} // namespace
} // namespace kelvo::keyboard
