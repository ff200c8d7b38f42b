/*
 * Tests LearnerSettings: listen registers callbacks, change applies an edit to the stored values
 * and then calls every listener with the result, now returns the current values, and toSave merges
 * them with a window placement into the record to be written.
 */
#include "core/settings/LearnerSettings.h"

#include <gtest/gtest.h>

namespace kelvo::settings {
namespace {

TEST(LearnerSettingsTest, EveryListenerHearsEachChangeWithTheNewValues) {
    LearnerSettings settings;
    std::vector<int> heard;
    // Listeners are called in the order they were registered: each change yields the first
    // listener's value, then the second's.
    settings.listen([&heard](const StoredSettings& s) { heard.push_back(s.CodeNum); });
    settings.listen([&heard](const StoredSettings& s) { heard.push_back(-s.WordNum); });
    settings.change([](StoredSettings& s) { s.CodeNum = 20; });
    settings.change([](StoredSettings& s) { s.WordNum = 30; });
    // The first change is heard with WordNum still at its starting value of 1000.
    EXPECT_EQ(heard, (std::vector<int>{20, -1000, 20, -30}));
    EXPECT_EQ(settings.now().CodeNum, 20);
}

TEST(LearnerSettingsTest, AChangeMadeByAListenerIsHeardOnceMoreNotNested) {
    LearnerSettings settings;
    std::vector<bool> marks;
    // A menu that shows the setting and, when ticked, asks for the same value again.
    settings.listen([&](const StoredSettings& s) {
        marks.push_back(s.shared.CodeMarks);
        // This change is requested while listeners are still being called for the outer change.
        settings.change([](StoredSettings& again) { again.shared.CodeMarks = true; });
    });
    settings.change([](StoredSettings& s) { s.shared.CodeMarks = true; });
    // Heard, and heard again after the listener's own change; a listener that changes
    // things every time is not heard for ever.
    EXPECT_GE(marks.size(), 2U);
    EXPECT_LE(marks.size(), 4U);
    EXPECT_TRUE(settings.now().shared.CodeMarks);
}

TEST(LearnerSettingsTest, WhatIsSavedIsTheSettingsWithTheWindowsPlacement) {
    LearnerSettings settings;
    settings.change([](StoredSettings& s) {
        s.WinMnuShow1 = false;
        s.WinMnuShow2 = true;
        s.CodeNum = 15;
        s.WordNum = 25;
        s.IMEFileIndex = 2;
        s.IMEFileName = "wubi.ini";
        s.ChinesePunct = false;
        s.ShpHelpBColor = 0x123456;
        s.shared.ErrOptions[ErrDelete] = false;
    });
    // WindowPlacement gives, in order, whether the window is normal, its height, its width and its
    // state, as the checks below read back.
    const SavedSettings saved = settings.toSave(WindowPlacement{false, 5000, 9000, 2});
    EXPECT_FALSE(saved.windowNormal);
    EXPECT_EQ(saved.WinHeight, 5000);
    EXPECT_EQ(saved.WinWidth, 9000);
    EXPECT_EQ(saved.WinWindowState, 2);
    EXPECT_FALSE(saved.WinMnuShow1);
    EXPECT_TRUE(saved.WinMnuShow2);
    EXPECT_EQ(saved.CodeNum, 15);
    EXPECT_EQ(saved.WordNum, 25);
    EXPECT_EQ(saved.IMEFileIndex, 2);
    EXPECT_EQ(saved.IMEFileName, "wubi.ini");
    EXPECT_FALSE(saved.ChinesePunct);
    EXPECT_EQ(saved.ShpHelpBColor, 0x123456);
    EXPECT_FALSE(saved.shared.ErrOptions[ErrDelete]);
}

} // namespace
} // namespace kelvo::settings
