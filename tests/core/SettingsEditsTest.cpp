/*
 * Checks the helpers that turn text typed into settings fields into held numbers, round point
 * sizes, and spread one text style over the others. listCountOf and sectionLengthOf take only
 * leading ASCII digits and hold the result to their ranges, while text that is no number falls
 * back. wholePoints rounds a half to the even neighbour, and applyStyleToOthers copies a style's
 * font to every other style but leaves each colour where it was.
 */
#include "core/settings/SettingsEdits.h"

#include <gtest/gtest.h>

namespace kelvo::settings {
namespace {

// A text as typed, paired with the number expected from it.
struct CountCase {
    const char16_t* text;
    std::int32_t count;
};

class ListCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(ListCountTest, TakesTheLeadingNumberHeldToItsLimits) {
    EXPECT_EQ(listCountOf(GetParam().text), GetParam().count);
}

// A list count runs from 10 to 10000: empty text, words, a minus sign, full-width digits and
// anything under 10 give 10, while anything too large, even past what an integer holds, gives
// 10000. Leading spaces are skipped, and text after the digits is ignored.
INSTANTIATE_TEST_SUITE_P(
    Texts, ListCountTest,
    ::testing::Values(CountCase{u"", 10}, CountCase{u"0012", 12}, CountCase{u"99999", 10000},
                      CountCase{u"10000", 10000}, CountCase{u"10001", 10000}, CountCase{u"10", 10},
                      CountCase{u"9", 10}, CountCase{u"0", 10}, CountCase{u"word", 10},
                      CountCase{u"250 words", 250}, CountCase{u"  300", 300},
                      CountCase{u"-500", 10},
                      CountCase{u"１２", 10}, // full-width digits are no number
                      CountCase{u"99999999999999999999999", 10000}));

// A section's length may be 0 (the whole article), never below it or above the most.
TEST(SectionLengthTest, ZeroMeansWholeAndTheMostHolds) {
    // Unlike a list count, text that is no number gives 0 here, as does a negative one; 99999 is
    // held to 10000.
    const CountCase cases[] = {{u"", 0},          {u"0", 0},         {u"500", 500}, {u"-5", 0},
                               {u"10000", 10000}, {u"99999", 10000}, {u"1", 1},     {u"２", 0}};
    for (const CountCase& c : cases)
        EXPECT_EQ(sectionLengthOf(c.text), c.count);
}

TEST(WholePointsTest, RoundsAHalfToTheEvenNeighbour) {
    // Even halves go down and odd ones up (10.5 → 10, 11.5 → 12, 7.5 → 8); anything off a half
    // rounds to the nearest, so 10.6 → 11.
    const std::pair<double, std::int32_t> cases[] = {{10.5, 10}, {11.5, 12}, {12.5, 12}, {10.4, 10},
                                                     {10.6, 11}, {9, 9},     {26, 26},   {7.5, 8}};
    for (auto [points, whole] : cases)
        EXPECT_EQ(wholePoints(points), whole) << points;
}

TEST(ApplyStyleToOthersTest, CopiesEverythingButTheColour) {
    SharedSettings s;
    FontStyle& wrong = s.FontStyles[WrongText];
    // The fields run Bold, Italic, Name, Size, Strike, Under, Color, so this style is italic,
    // struck and underlined, 18 points, and red.
    wrong = FontStyle{false, true, u"楷体_GB2312", 18, true, true, kRed};
    applyStyleToOthers(s.FontStyles, WrongText);
    // The other styles keep their default colours, black and the selection highlight, while
    // everything else comes from the wrong-text style.
    EXPECT_EQ(s.FontStyles[ModelText].Color, 0);
    EXPECT_EQ(s.FontStyles[CorrectText].Color, kSelectionHighlight);
    for (const FontStyle& f : s.FontStyles) {
        EXPECT_FALSE(f.Bold);
        EXPECT_TRUE(f.Italic);
        EXPECT_EQ(f.Name, u"楷体_GB2312");
        EXPECT_EQ(f.Size, 18);
        EXPECT_TRUE(f.Strike);
        EXPECT_TRUE(f.Under);
    }
    EXPECT_EQ(wrong.Color, kRed);
}

} // namespace
} // namespace kelvo::settings
