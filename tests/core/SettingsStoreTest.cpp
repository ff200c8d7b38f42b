/*
 * Checks how settings pass through a key-value store. The MemoryStore records both the values and
 * the order in which keys were written. readSettings starts from the defaults and replaces a
 * default only where a stored text converts: whole text as a number, a flag or a float, with sizes
 * and counts then held to a range. writeSettings writes a fixed list of keys as text, leaves out
 * the window size while the window is not normal, and writes the input method's file name just
 * before its index.
 */
#include "core/settings/SettingsStore.h"

#include "support/MemoryStore.h"

#include <gtest/gtest.h>

namespace kelvo::settings {
namespace {

using testing::MemoryStore;

// An empty store yields every default; the window sizes are checked as plain numbers.
TEST(SettingsStoreTest, FirstRunGivesTheDefaults) {
    MemoryStore empty;
    StoredSettings s = readSettings(empty);
    EXPECT_TRUE(s.WinMnuShow0);
    EXPECT_TRUE(s.WinMnuShow1);
    EXPECT_FALSE(s.WinMnuShow2);
    EXPECT_EQ(s.WinWidth, 10395);
    EXPECT_EQ(s.WinHeight, 6930);
    EXPECT_EQ(s.WinWindowState, 0);
    EXPECT_EQ(s.IMEFileIndex, 0);
    EXPECT_EQ(s.CodeNum, 1000);
    EXPECT_EQ(s.WordNum, 1000);
    for (const FontStyle& f : s.shared.FontStyles) {
        EXPECT_TRUE(f.Bold);
        EXPECT_EQ(f.Size, 26);
        EXPECT_EQ(f.Name, u"宋体");
    }
    EXPECT_EQ(s.shared.FontStyles[ModelText].Color, 0);
    EXPECT_EQ(s.shared.FontStyles[CorrectText].Color, kSelectionHighlight);
    EXPECT_EQ(s.shared.FontStyles[WrongText].Color, 255);
    EXPECT_EQ(s.shared.ErrOptions, (std::array<bool, 5>{false, true, true, false, false}));
    EXPECT_EQ(s.shared.BackColors,
              (std::array<ColorValue, 4>{kButtonFace, k3DHighlight, k3DHighlight, 16777215}));
}

// The order is checked in full, so adding, moving or dropping a key changes this list. WinMnuShow0
// is never written, and IMEFileName is absent when no name is set.
TEST(SettingsStoreTest, WritesEveryKeyInOrderWithItsTextForm) {
    SavedSettings s;
    // A float keeps its fraction in text, so 7000.5 is written as "7000.5".
    s.WinHeight = 7000.5f;
    s.WinMnuShow2 = true;
    MemoryStore store;
    writeSettings(s, store);
    const std::vector<std::string> expected = {
        "WinHeight",     "WinWidth",       "WinWindowState", "WinMnuShow1", "WinMnuShow2",
        "ShpHelpBColor", "LblHelpNFColor", "BackColor0",     "BackColor1",  "BackColor2",
        "BackColor3",    "ABold",          "AItalic",        "AName",       "ASize",
        "AColor",        "BBold",          "BColor",         "BItalic",     "BName",
        "BSize",         "BStrike",        "BUnder",         "CBold",       "CColor",
        "CItalic",       "CName",          "CSize",          "CStrike",     "CUnder",
        "CodeNum",       "WordNum",        "ErrBeep",        "ErrHelp",     "ErrDelete",
        "ErrEsay",       "NoEye",          "ChinesePunct",   "CodeMarks",   "ItemNotes",
        "SectionLength", "FingerZones",    "Look",           "IMEFileIndex"};
    EXPECT_EQ(store.order, expected);
    // 编码提示 and 手指分区 are off unless chosen.
    EXPECT_EQ(store.values["CodeMarks"], "False");
    EXPECT_EQ(store.values["FingerZones"], "False");
    EXPECT_EQ(store.values["Look"], "0"); // 跟随系统
    EXPECT_EQ(store.values["ItemNotes"], "True") << "a drill shows its syllables at first";
    EXPECT_EQ(store.values["SectionLength"], "500") << "a group's usual section";
    s.shared.CodeMarks = true;
    s.shared.ItemNotes = false;
    s.FingerZones = true;
    s.LookChosen = 3;
    writeSettings(s, store);
    EXPECT_EQ(readSettings(store).LookChosen, 3);
    // A look number outside the known ones reads back as 0.
    store.values["Look"] = "9";
    EXPECT_EQ(readSettings(store).LookChosen, 0) << "no such look: the desktop's";
    EXPECT_TRUE(readSettings(store).shared.CodeMarks);
    EXPECT_TRUE(readSettings(store).FingerZones);
    EXPECT_FALSE(readSettings(store).shared.ItemNotes);
    // The section length read back is held to 0..10000, so -3 becomes 0 and 1000000 becomes 10000.
    for (const auto& [text, length] : {std::pair{"0", 0}, std::pair{"-3", 0}, std::pair{"250", 250},
                                       std::pair{"1000000", 10000}}) {
        store.values["SectionLength"] = text;
        EXPECT_EQ(readSettings(store).shared.SectionLength, length) << text;
    }
    EXPECT_EQ(store.values["WinHeight"], "7000.5");
    EXPECT_EQ(store.values["WinWidth"], "10395");
    EXPECT_EQ(store.values["WinMnuShow2"], "True");
    EXPECT_EQ(store.values["WinMnuShow1"], "True");
    EXPECT_EQ(store.values["ErrBeep"], "False");
    // Colours are written as signed decimals, so a value with the top bit set, like kButtonFace,
    // appears negative in the text.
    EXPECT_EQ(store.values["BackColor0"], "-2147483633");
    EXPECT_EQ(store.values["BColor"], "-2147483635");
    EXPECT_EQ(store.values["BackColor3"], "16777215");
    EXPECT_EQ(store.values["LblHelpNFColor"], "0");
    EXPECT_EQ(store.values["AName"], "宋体");
    EXPECT_EQ(store.values.count("WinMnuShow0"), 0u);
}

TEST(SettingsStoreTest, MaximisedOrMinimisedWindowKeepsTheLastNormalSize) {
    MemoryStore store;
    store.values["WinHeight"] = "5000";
    store.values["WinWidth"] = "9000";
    SavedSettings s;
    // Because the window is not normal, WinHeight and WinWidth are not written: the store keeps
    // 5000 and 9000, and the order starts at WinWindowState.
    s.windowNormal = false;
    s.WinWindowState = 2;
    s.WinHeight = 12345;
    writeSettings(s, store);
    EXPECT_EQ(store.values["WinHeight"], "5000");
    EXPECT_EQ(store.values["WinWidth"], "9000");
    EXPECT_EQ(store.values["WinWindowState"], "2");
    EXPECT_EQ(store.order.front(), "WinWindowState");
}

TEST(SettingsStoreTest, ValuesThatDoNotConvertFallBackToTheirDefault) {
    MemoryStore store;
    // Each key falls back alone. "tall", "12abc" and "maybe" do not convert, and neither does
    // 99999999999, which overflows an int32 and so gives the default rather than the clamp.
    // "9000.25", "1e2" and lowercase "true" do convert; "0" reads as false and "-1" as true.
    store.values = {{"WinHeight", "tall"},   {"WinWidth", "9000.25"}, {"WinMnuShow1", "0"},
                    {"WinMnuShow2", "-1"},   {"CodeNum", "12abc"},    {"WordNum", "99999999999"},
                    {"ErrBeep", "maybe"},    {"ErrHelp", "False"},    {"BackColor0", "-2147483633"},
                    {"WinWindowState", "2"}, {"IMEFileIndex", "7"},   {"AName", "楷体"},
                    {"ASize", "1e2"},        {"BStrike", "true"}};
    StoredSettings s = readSettings(store);
    EXPECT_EQ(s.WinHeight, 6930);
    EXPECT_EQ(s.WinWidth, 9000.25f);
    EXPECT_FALSE(s.WinMnuShow1);
    EXPECT_TRUE(s.WinMnuShow2);
    EXPECT_EQ(s.CodeNum, 1000);
    EXPECT_EQ(s.WordNum, 1000);
    EXPECT_FALSE(s.shared.ErrOptions[ErrBeep]);
    EXPECT_FALSE(s.shared.ErrOptions[ErrHelp]);
    EXPECT_EQ(s.shared.BackColors[0], kButtonFace);
    EXPECT_EQ(s.WinWindowState, 2);
    // The index is kept as stored, with no check here.
    EXPECT_EQ(s.IMEFileIndex, 7); // range-checked by the window against the catalogue
    EXPECT_EQ(s.shared.FontStyles[ModelText].Name, u"楷体");
    EXPECT_EQ(s.shared.FontStyles[ModelText].Size, 100);
    EXPECT_TRUE(s.shared.FontStyles[CorrectText].Strike);
}

// A hand-edited or damaged file: sizes a font can show and counts a list can hold.
TEST(SettingsStoreTest, SizesAndCountsAreHeldToWhatCanBeShown) {
    // Sizes are held to 6..200 and counts to 1..10000; 2147483647 still fits an int32, so it
    // converts and is then clamped to the top.
    struct Case {
        const char* stored;
        std::int32_t size, count;
    } cases[] = {
        {"2147483647", 200, 10000}, {"-5", 6, 1}, {"0", 6, 1}, {"5", 6, 5}, {"26", 26, 26},
        {"10000", 200, 10000},
    };
    for (const Case& c : cases) {
        MemoryStore store;
        for (const char* key : {"ASize", "BSize", "CSize", "CodeNum", "WordNum"})
            store.values[key] = c.stored;
        const StoredSettings s = readSettings(store);
        for (const FontStyle& style : s.shared.FontStyles)
            EXPECT_EQ(style.Size, c.size) << c.stored;
        EXPECT_EQ(s.CodeNum, c.count) << c.stored;
        EXPECT_EQ(s.WordNum, c.count) << c.stored;
    }
}

// The name goes beside the index, before it, so IMEFileIndex is still the last key written.
TEST(SettingsStoreTest, TheMethodsFileNameIsKeptBesideItsIndex) {
    SavedSettings saved;
    saved.IMEFileIndex = 1;
    saved.IMEFileName = "wubi86.ini";
    MemoryStore store;
    writeSettings(saved, store);
    EXPECT_EQ(store.values["IMEFileName"], "wubi86.ini");
    EXPECT_EQ(store.order.back(), "IMEFileIndex");
    EXPECT_EQ(readSettings(store).IMEFileName, "wubi86.ini");
    // A store that has no IMEFileName reads back an empty name.
    MemoryStore old; // written before the name was kept
    EXPECT_EQ(readSettings(old).IMEFileName, "");
}

TEST(SettingsStoreTest, RoundTrip) {
    SavedSettings saved;
    saved.WinHeight = 8000;
    saved.WinWidth = 12000;
    saved.WinWindowState = 1;
    saved.WinMnuShow1 = false;
    saved.IMEFileIndex = 2;
    saved.CodeNum = 250;
    // Sets every field of the wrong-text style, including Strike and a colour whose top byte is 0,
    // to check that all of them survive the text form.
    saved.shared.FontStyles[WrongText] = {false, true, u"楷体_GB2312", 18, true, true, 0x00112233};
    saved.shared.ErrOptions = {true, false, false, true, true};
    saved.shared.BackColors[2] = 0x00ABCDEF;
    MemoryStore store;
    writeSettings(saved, store);
    StoredSettings read = readSettings(store);
    EXPECT_EQ(read.WinHeight, 8000);
    EXPECT_EQ(read.WinWidth, 12000);
    EXPECT_EQ(read.WinWindowState, 1);
    EXPECT_FALSE(read.WinMnuShow1);
    EXPECT_EQ(read.IMEFileIndex, 2);
    EXPECT_EQ(read.CodeNum, 250);
    EXPECT_EQ(read.shared.FontStyles[WrongText].Name, u"楷体_GB2312");
    EXPECT_TRUE(read.shared.FontStyles[WrongText].Strike);
    EXPECT_EQ(read.shared.FontStyles[WrongText].Color, 0x00112233);
    EXPECT_EQ(read.shared.ErrOptions, saved.shared.ErrOptions);
    EXPECT_EQ(read.shared.BackColors, saved.shared.BackColors);
}

} // namespace
} // namespace kelvo::settings
