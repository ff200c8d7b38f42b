// The shipped keyboard layouts, as the build draws them.
#include "core/keyboard/Fingers.h"
#include "core/keyboard/KeyboardLayout.h"
#include "core/profile/ProfileFile.h"
#include "core/text/Utf.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace kelvo::keyboard {
namespace {

std::map<int, Finger> fingersOf(const std::string& base) {
    const auto file = std::filesystem::path(KELVO_PROGRAM_DIR) / "KeyBoard" / (base + ".ini");
    const LayoutRead read = readLayout(profile::ProfileFile::load(file.string()));
    EXPECT_TRUE(read.complete()) << base;
    std::map<int, Finger> fingers;
    for (const KeyRecord& key : read.keys)
        fingers[key.Index] = fingerOf(key.Finger);
    return fingers;
}

TEST(GeneratedKeyboardsTest, EveryTypingKeyOfTheShippedLayoutsHasItsTouchTypingFinger) {
    // Keys a learner types, with the finger touch typing gives each.
    const std::map<int, Finger> expected = {
        {'Q', Finger::LeftPinky},   {'A', Finger::LeftPinky},   {'Z', Finger::LeftPinky},
        {'1', Finger::LeftPinky},   {'W', Finger::LeftRing},    {'S', Finger::LeftRing},
        {'X', Finger::LeftRing},    {'E', Finger::LeftMiddle},  {'D', Finger::LeftMiddle},
        {'C', Finger::LeftMiddle},  {'R', Finger::LeftIndex},   {'F', Finger::LeftIndex},
        {'G', Finger::LeftIndex},   {'V', Finger::LeftIndex},   {'B', Finger::LeftIndex},
        {'T', Finger::LeftIndex},   {'5', Finger::LeftIndex},   {'Y', Finger::RightIndex},
        {'H', Finger::RightIndex},  {'J', Finger::RightIndex},  {'N', Finger::RightIndex},
        {'M', Finger::RightIndex},  {'6', Finger::RightIndex},  {'I', Finger::RightMiddle},
        {'K', Finger::RightMiddle}, {188, Finger::RightMiddle}, {'O', Finger::RightRing},
        {'L', Finger::RightRing},   {190, Finger::RightRing},   {'P', Finger::RightPinky},
        {186, Finger::RightPinky},  {191, Finger::RightPinky},  {222, Finger::RightPinky},
        {'0', Finger::RightPinky},  {32, Finger::Thumb},
    };
    std::vector<int> typing;
    for (int k = 'A'; k <= 'Z'; ++k)
        typing.push_back(k);
    for (int k = '0'; k <= '9'; ++k)
        typing.push_back(k);
    for (int k : {186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222, 32})
        typing.push_back(k);
    for (const char* base : {"10-standard", "20-wubi", "30-stroke"}) {
        const std::map<int, Finger> fingers = fingersOf(base);
        for (int key : typing) {
            ASSERT_TRUE(fingers.count(key)) << base << " key " << key;
            EXPECT_NE(fingers.at(key), Finger::None) << base << " key " << key;
        }
        for (const auto& [key, finger] : expected)
            EXPECT_EQ(fingers.at(key), finger) << base << " key " << key;
        // Keys no finger of the home position reaches have no zone.
        for (int key : {112 /* F1 */, 38 /* up */, 97 /* keypad 1 */})
            EXPECT_EQ(fingers.at(key), Finger::None) << base << " key " << key;
    }
}

// Each 双拼 method has its scheme's chart as a layout named as the method, which loading the
// method chooses; its keys are those of the standard keyboard.
TEST(GeneratedKeyboardsTest, EachShuangpinMethodHasItsChart) {
    const std::vector<LayoutFile> layouts = findLayouts(std::filesystem::path(KELVO_PROGRAM_DIR));
    const std::map<int, Finger> standard = fingersOf("10-standard");
    for (const char* name : {"小鹤双拼", "自然码双拼", "微软双拼", "智能ABC双拼", "拼音加加双拼"}) {
        const std::u16string wanted = text::fromUtf8(name);
        const auto chart = std::find_if(layouts.begin(), layouts.end(),
                                        [&](const LayoutFile& l) { return l.name == wanted; });
        ASSERT_NE(chart, layouts.end()) << name;
        const std::string base = std::filesystem::path(chart->path).stem().string();
        EXPECT_EQ(fingersOf(base), standard) << name;
        EXPECT_TRUE(std::filesystem::exists(picturePath(chart->path))) << name;
    }
}

// 仓颉 and 速成 type the same radicals: each method finds a chart under its own name, with
// the standard keyboard's keys and a radical on every letter.
TEST(GeneratedKeyboardsTest, CangjieAndQuickHaveTheRadicalsChart) {
    const std::vector<LayoutFile> layouts = findLayouts(std::filesystem::path(KELVO_PROGRAM_DIR));
    const std::map<int, Finger> standard = fingersOf("10-standard");
    for (const char* method : {"仓颉五代", "速成"}) {
        const std::u16string name = text::fromUtf8(method);
        const auto chart = std::find_if(layouts.begin(), layouts.end(), [&](const LayoutFile& l) {
            return l.name != u"标准键盘" && name.find(l.name) != std::u16string::npos;
        });
        ASSERT_NE(chart, layouts.end()) << method;
        const std::string base = std::filesystem::path(chart->path).stem().string();
        EXPECT_EQ(fingersOf(base), standard) << method;
        EXPECT_TRUE(std::filesystem::exists(picturePath(chart->path))) << method;
    }
}

// Every shipped picture is readable by every user, as the build's other files are: a GIF
// readable by its owner only left another user's Kelvo without a keyboard.
TEST(GeneratedKeyboardsTest, ThePicturesAreReadableByAll) {
    const auto folder = std::filesystem::path(KELVO_PROGRAM_DIR) / "KeyBoard";
    const auto ini = std::filesystem::status(folder / "10-standard.ini").permissions();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto perms = entry.status().permissions();
        EXPECT_EQ(perms & std::filesystem::perms::others_read,
                  ini & std::filesystem::perms::others_read)
            << entry.path();
    }
}

TEST(GeneratedKeyboardsTest, ZonesMirrorTheHandsAndEveryFingerIsNamed) {
    for (int n = 1; n <= kLastFinger; ++n) {
        const Finger finger = fingerOf(n);
        EXPECT_FALSE(fingerName(finger).empty()) << n;
        EXPECT_NE(zoneOf(finger), Zone::None) << n;
        EXPECT_EQ(zoneOf(finger), zoneOf(fingerOf(kLastFinger + 1 - n))) << n;
    }
    for (int n : {-1, 0, 10, 255})
        EXPECT_EQ(fingerOf(n), Finger::None) << n;
}

} // namespace
} // namespace kelvo::keyboard
