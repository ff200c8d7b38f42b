/*
 * Drives layOut and the placement helpers with window sizes in twips. It checks minimum and new
 * sizes, how the free height is shared between the exercise boxes, where each box lands for each
 * arrangement, how frames are centred and how stored sizes are fitted to the screen. Most cases
 * start from the window helper, so the client sizes and the progress pane follow from the outer
 * size.
 */
#include "core/window/WindowLayout.h"

#include <gtest/gtest.h>
#include <limits>

namespace kelvo::window {
namespace {

constexpr int kProgressPaneHeight = 1635;
constexpr int kBigDisplayHeight = 555;

// The client area is 120 narrower and 600 shorter than the window, and stateHeight is the progress
// pane, so a window 6930 high has 6330 of client height.
LayoutInput window(int width, int height) {
    LayoutInput in;
    in.width = width;
    in.height = height;
    in.clientWidth = width - 120;
    in.clientHeight = height - 600;
    in.stateHeight = kProgressPaneHeight;
    return in;
}

// Without the keyboard the minimum is 8500. With it, the minimum is the picture width plus 100, so
// 10000 gives 10100. newWidth is the minimum when the window is narrower and 0 when it fits, so a
// width of 6500 against 6100 stays.
TEST(WindowLayoutTest, MinimumWidths) {
    struct Case {
        bool keyboard;
        int picKeyWidth, width, expectedMinimum, expectedNewWidth;
    } cases[] = {
        {false, 0, 7000, 8500, 8500},      {false, 0, 9000, 8500, 0},
        {true, 10000, 9000, 10100, 10100}, {true, 6000, 6500, 6100, 0},
        {true, 6000, 5000, 6100, 6100},
    };
    for (const Case& c : cases) {
        LayoutInput in = window(c.width, 6930);
        in.keyboardShown = c.keyboard;
        in.picKeyWidth = c.picKeyWidth;
        LayoutResult r = layOut(in);
        EXPECT_EQ(r.minimumWidth, c.expectedMinimum) << c.width;
        EXPECT_EQ(r.newWidth, c.expectedNewWidth) << c.width;
    }
}

// A maximised window keeps its size and reports no minimum, even with a keyboard wider than
// itself, and a minimised window is skipped.
TEST(WindowLayoutTest, MaximisedKeepsItsWidthAndMinimisedIsNotLaidOut) {
    LayoutInput in = window(7000, 3000);
    in.keyboardShown = true;
    in.picKeyWidth = 10000;
    in.state = WindowState::Maximised;
    LayoutResult r = layOut(in);
    EXPECT_EQ(r.newWidth, 0);
    EXPECT_EQ(r.minimumWidth, 0);
    in.clientHeight = 1000; // lower than the panes: the free height is taken as 0
    r = layOut(in);
    EXPECT_EQ(r.newHeight, 0);
    EXPECT_EQ(r.freeHeight, 0);
    in.state = WindowState::Minimised;
    EXPECT_TRUE(layOut(in).skipped);
}

// The free height is the client height less the pane and the help key, which gives 2001. Each box
// gets 2001 / 2 = 1000: the display sits just under the 300-high help key and the input 1000 below
// it, with the odd twip unused.
TEST(WindowLayoutTest, ArticleSplitsTheFreeHeight) {
    LayoutInput in = window(10000, 6000);
    in.arrangement = Arrangement::Article;
    in.helpKeyHeight = 300;
    in.clientHeight = 2001 + kProgressPaneHeight + 300;
    LayoutResult r = layOut(in);
    EXPECT_EQ(r.freeHeight, 2001);
    EXPECT_EQ(r.textDisp.top, 300);
    EXPECT_EQ(r.textDisp.height, 1000);
    EXPECT_EQ(r.textInput.top, 1300);
    EXPECT_EQ(r.textInput.height, 1000);
    EXPECT_EQ(r.textInput.width, in.clientWidth);
}

// The shortfall is 1635 + 399 - 1400 = 634, so the window asks for 2634 and keeps no free height.
TEST(WindowLayoutTest, GrowsByTheShortfall) {
    LayoutInput in = window(10000, 2000);
    in.clientHeight = 1400;
    in.imeHeight = 399;
    LayoutResult r = layOut(in);
    const int shortfall = kProgressPaneHeight + 399 - 1400;
    EXPECT_EQ(r.newHeight, 2000 + shortfall);
    EXPECT_EQ(r.freeHeight, 0);
}

// Each box needs an 800 line against 300 free, so one box grows the window by 500 and the two
// Article boxes by 2 * 800 - 300 = 1300.
TEST(WindowLayoutTest, GrowsUntilEachBoxOfTheExerciseHasALine) {
    // A tall keyboard leaves 300 twips of free area; a line needs 800.
    struct Case {
        Arrangement arrangement;
        int grownBy;
    } cases[] = {{Arrangement::NoExercise, 0},
                 {Arrangement::Items, 500},
                 {Arrangement::Article, 1300},
                 {Arrangement::FreeInput, 500}};
    for (const Case& c : cases) {
        LayoutInput in = window(10000, 7000);
        in.helpKeyHeight = in.clientHeight - kProgressPaneHeight - 300;
        in.arrangement = c.arrangement;
        in.lineHeight = 800;
        LayoutResult r = layOut(in);
        EXPECT_EQ(r.newHeight, c.grownBy == 0 ? 0 : 7000 + c.grownBy)
            << static_cast<int>(c.arrangement);
        EXPECT_EQ(r.freeHeight, 300);
        // Grown, the window holds its lines and stays.
        in.height += c.grownBy;
        in.clientHeight += c.grownBy;
        EXPECT_EQ(layOut(in).newHeight, 0) << static_cast<int>(c.arrangement);
    }
    // A maximised window cannot grow; the boxes share what there is.
    LayoutInput in = window(10000, 7000);
    in.helpKeyHeight = in.clientHeight - kProgressPaneHeight - 300;
    in.arrangement = Arrangement::Items;
    in.lineHeight = 800;
    in.state = WindowState::Maximised;
    EXPECT_EQ(layOut(in).newHeight, 0);
    EXPECT_EQ(layOut(in).textDisp.height, 300);
}

// Items: the display fills what the pane and big display leave, the label is 3200 narrower than
// the client, and the input sits 2850 from the right with its top 450 above the pane. FreeInput
// gives the whole client to the input, and NoExercise gives it to the image.
TEST(WindowLayoutTest, ExerciseKindsPlaceTheBoxes) {
    LayoutInput in = window(10395, 6930);
    in.bigDispHeight = kBigDisplayHeight;
    in.arrangement = Arrangement::Items;
    LayoutResult r = layOut(in);
    EXPECT_EQ(r.textDisp.height, in.clientHeight - kProgressPaneHeight - kBigDisplayHeight);
    EXPECT_EQ(r.bigLabelWidth, in.clientWidth - 3200);
    EXPECT_EQ(r.textInput.left, in.clientWidth - 2850);
    EXPECT_EQ(r.textInput.top, in.clientHeight - kProgressPaneHeight - 450);
    EXPECT_FALSE(r.placeTextInputSize);
    // Closing the progress pane moves the input line down with it.
    in.stateHeight = 0;
    EXPECT_EQ(layOut(in).textInput.top, r.textInput.top + kProgressPaneHeight);

    in.arrangement = Arrangement::FreeInput;
    in.bigDispHeight = 0;
    r = layOut(in);
    EXPECT_EQ(r.textInput.top, 0);
    EXPECT_EQ(r.textInput.height, in.clientHeight);
    EXPECT_FALSE(r.placeTextDispHeight);

    in.arrangement = Arrangement::NoExercise;
    r = layOut(in);
    EXPECT_FALSE(r.placeTextInput);
    EXPECT_EQ(r.image.width, in.clientWidth);
    EXPECT_EQ(r.image.height, in.clientHeight);
}

// Each frame is centred and then shifted left, e.g. (10000 - 6400) / 2 - 80 = 1720.
TEST(WindowLayoutTest, CentresTheFrames) {
    EXPECT_EQ(placeProgressPane(10000, 6400, 1200).frame2Left, (10000 - 6400) / 2 - 80);
    EXPECT_EQ(keyboardPictureLeft(10000, 9000), (10000 - 9000) / 2 - 100);
}

TEST(WindowLayoutTest, CountersKeepTheirWidthAtEveryAllowedWidth) {
    // The statistics frame moves right rather than squeeze the counters, and never
    // overlaps them.
    for (int width = kMinimumWidth; width <= 30000; width += 250) {
        // Widths step by 250, and the counters frame may widen up to kCountersRoomyWidth but no
        // further, unless its counters need more.
        for (int counters : {900, 1400, 1800}) {
            const ProgressPlacement p = placeProgressPane(width, 6100, counters);
            EXPECT_GE(p.frame3Width, counters) << width;
            EXPECT_GE(p.frame2Left, kCountersLeft + p.frame3Width) << width;
            EXPECT_LE(p.frame3Width, std::max(counters, kCountersRoomyWidth)) << width;
        }
    }
    // With room to spare the design's centring holds.
    EXPECT_EQ(placeProgressPane(12000, 6100, 1400).frame2Left, (12000 - 6100) / 2 - 80);
}

// The 2880 client is narrower than the 3200 the label gives up, so the label width stays at 0
// rather than going negative.
TEST(WindowLayoutTest, NarrowClientKeepsLabelWidthsAtZero) {
    LayoutInput in = window(3000, 6930);
    in.arrangement = Arrangement::Items;
    EXPECT_EQ(layOut(in).bigLabelWidth, 0);
}

// A stored size beyond the screen, or below what the panes need, or no number at all.
TEST(WindowLayoutTest, StoredSizesFitTheScreen) {
    struct Case {
        double width, height;
        int roomWidth, roomHeight;
        WindowSize expected;
    } cases[] = {
        {10395, 6930, 19200, 13500, {10395, 6930}},
        {99999999, 99999999, 19200, 13500, {19200, 13500}},
        {1e30, -1e30, 19200, 13500, {19200, kMinimumHeight}},
        {0, 0, 19200, 13500, {kMinimumWidth, kMinimumHeight}},
        {std::numeric_limits<double>::quiet_NaN(), 5000, 19200, 13500, {kMinimumWidth, 5000}},
        {20000, 9000, 6000, 2000, {kMinimumWidth, kMinimumHeight}}, // a tiny screen
        {20000, 9000, 0, 0, {20000, 9000}},                         // no screen known
    };
    // A screen smaller than the minimum still yields the minimum, and a 0 by 0 screen leaves the
    // stored size as it is.
    for (const Case& c : cases) {
        const WindowSize got = fitStoredSize(c.width, c.height, c.roomWidth, c.roomHeight);
        EXPECT_EQ(got.width, c.expected.width) << c.width;
        EXPECT_EQ(got.height, c.expected.height) << c.height;
    }
}

} // namespace
} // namespace kelvo::window
