/*
 * Checks the two value readers against tables of UTF-16 inputs. wholeNumber takes the leading
 * number after spaces, rounds halves to even, saturates at the int limits, and gives 0 when no
 * number starts the text. truthValue accepts true or false in any case, or any number, where
 * non-zero is true; anything else gives nothing.
 */
#include "core/profile/ValueReading.h"

#include <climits>
#include <gtest/gtest.h>

namespace kelvo::profile {
namespace {

TEST(ValueReadingTest, WholeNumbers) {
    struct Case {
        std::u16string_view text;
        int expected;
    } cases[] = {
        {u"12", 12},
        {u"  7", 7},
        {u"-3", -3},
        {u"+5", 5},
        {u"4abc", 4},
        {u"abc", 0},
        {u"", 0},
        {u"2.5", 2},
        {u"3.5", 4},
        {u"-2.5", -2},
        {u"2.51", 3},
        {u"1e3", 1000},
        {u"1e", 1},
        {u".5", 0},
        {u"0.6", 1},
        {u"99999999999", INT_MAX},
        {u"-99999999999", INT_MIN},
        {u"1e400", INT_MAX},
        {u"- 3", 0},
    };
    // Each unit is narrowed to a char, which is enough to name the ASCII input of a failing case.
    for (const Case& c : cases)
        EXPECT_EQ(wholeNumber(c.text), c.expected) << std::string(c.text.begin(), c.text.end());
}

TEST(ValueReadingTest, TruthValues) {
    struct Case {
        std::u16string_view text;
        std::optional<bool> expected;
    } cases[] = {
        {u"True", true},        {u"TRUE", true},     {u"false", false},     {u"0", false},
        {u"1", true},           {u"-1", true},       {u" 0 ", false},       {u"2.5", true},
        {u"yes", std::nullopt}, {u"", std::nullopt}, {u"1x", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(truthValue(c.text), c.expected) << std::string(c.text.begin(), c.text.end());
}

} // namespace
} // namespace kelvo::profile
