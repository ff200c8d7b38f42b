/*
 * Checks the progress pane and its statistics frame as a learner and a screen reader meet them:
 * the counters' layout across window widths, the spoken names of the figures, the scale colours in
 * each look, the counters' margins, the frame border drawn at fractional scales and where a short
 * bar's figure goes. Every child is found by its object name ("Frame2", "Frame3", "LblStatus",
 * "Label1"), so renaming a widget breaks these tests before it breaks any layout. Only the
 * scale-colour test changes the global look, and it puts the light look back before it ends.
 */
#include "exercise/ProgressPane.h"

#include "core/exercise/ClockTick.h"
#include "core/settings/Looks.h"
#include "core/window/WindowLayout.h"
#include "exercise/StatisticsFrame.h"
#include "platform/AppLook.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QtMath>
#include <gtest/gtest.h>

namespace kelvo::exercise {
namespace {

// The time and the counts stay whole and clear of the statistics at every width the
// window may take.
TEST(ProgressPaneTest, CountersStayReadableAtEveryAllowedWidth) {
    ProgressPane pane(nullptr);
    TickFigures figures;
    // Time, correct count and error count are split by blank lines; the largest values of each
    // make the widest text the label may have to show.
    figures.status = u"999:59\r\n\r\n 99999\r\n\r\n 99999";
    pane.showFigures(figures);
    pane.show();
    const auto* counters = pane.findChild<QFrame*>(QStringLiteral("Frame3"));
    const auto* status = pane.findChild<QLabel*>(QStringLiteral("LblStatus"));
    const auto* statistics = pane.findChild<StatisticsFrame*>(QStringLiteral("Frame2"));
    ASSERT_TRUE(counters && status && statistics);
    // The width the time needs in the label's own font; the label must never be narrower than
    // this.
    const int widest = status->fontMetrics().horizontalAdvance(QStringLiteral("999:59"));
    // Widths run from the window's minimum in steps of 7 pixels up to 1600, with the height held
    // at the pane's fixed height, so only the width can move the frames.
    for (int width = platform::toPixels(window::kMinimumWidth); width <= 1600; width += 7) {
        pane.resize(width, platform::toPixels(kProgressPaneHeight));
        // The label shows the whole time, stays inside the counter frame, and the counter frame
        // ends before the statistics frame begins.
        EXPECT_GE(status->width(), widest) << width;
        EXPECT_LE(status->x() + status->width(), counters->width()) << width;
        EXPECT_LE(counters->x() + counters->width(), statistics->x()) << width;
    }
}

// A screen reader hears each figure with its caption, the bars' figures included.
TEST(ProgressPaneTest, TheFiguresAreSpokenWithTheirCaptions) {
    ProgressPane pane(nullptr);
    const auto* status = pane.findChild<QLabel*>(QStringLiteral("LblStatus"));
    ASSERT_NE(status, nullptr);
    // Before any figures arrive, the spoken name already carries the captions with zero values.
    EXPECT_EQ(status->accessibleName(), QStringLiteral("打字时间 0:0，正确字数 0，错误字数 0"));
    TickFigures figures;
    figures.status = u"1:05\r\n\r\n 12\r\n\r\n 3";
    // The captions carry a leading space, which the spoken name drops: " 30字/分钟" is heard as "速度
    // 30字/分钟".
    figures.captions = {u" 30字/分钟", u" 28字/分钟", u" 96%", u" 100%"};
    pane.showFigures(figures);
    EXPECT_EQ(status->accessibleName(), QStringLiteral("打字时间 1:05，正确字数 12，错误字数 3"));
    const auto* statistics = pane.findChild<StatisticsFrame*>(QStringLiteral("Frame2"));
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->accessibleName(),
              QStringLiteral("速度 30字/分钟，有效速度 28字/分钟，正确比例 96%，定位比例 100%"));
}

// The scales' names and marks and a figure beside a short bar keep their colours on the
// light look's white and are made to read on the dark and high-contrast panes.
TEST(ProgressPaneTest, TheScalesReadInEveryLook) {
    // Restores the light look when the test leaves, even on an early exit, so later tests do not
    // run under the dark or high-contrast look applied below.
    struct BackToLight {
        ~BackToLight() { platform::applyLook(settings::Look::Light); }
    } backToLight;
    {
        ProgressPane pane(nullptr);
        pane.setPaneColor(Qt::white);
        const auto* frame = pane.findChild<StatisticsFrame*>(QStringLiteral("Frame2"));
        // On white the light look keeps its scale colour unchanged, and a figure beside a short
        // bar takes that green darkened by 130.
        EXPECT_EQ(frame->scaleColor(0), QColor(0, 192, 0)) << "the light look as it was";
        EXPECT_EQ(frame->besideFigureColor(0), QColor(0, 192, 0).darker(130));
    }
    for (const settings::Look look : {settings::Look::Dark, settings::Look::HighContrast}) {
        platform::applyLook(look);
        ProgressPane pane(nullptr);
        // Each look's own progress background; all four rows' scale and beside-figure colours must
        // reach kTextContrast against it.
        const QColor back = platform::colorFromValue(settings::lookColors(look)->progressBack);
        pane.setPaneColor(back);
        const auto* frame = pane.findChild<StatisticsFrame*>(QStringLiteral("Frame2"));
        for (int row = 0; row < 4; ++row)
            for (const QColor& text : {frame->scaleColor(row), frame->besideFigureColor(row)})
                EXPECT_GE(settings::contrastRatio(platform::valueFromColor(text),
                                                  platform::valueFromColor(back)),
                          settings::kTextContrast)
                    << static_cast<int>(look) << " row " << row << " " << text.name().toStdString();
    }
}

// The counts stand clear of the counter frame's bottom edge.
TEST(ProgressPaneTest, TheLastCountStandsClearOfTheFrame) {
    ProgressPane pane(nullptr);
    const auto* counters = pane.findChild<QFrame*>(QStringLiteral("Frame3"));
    for (const char* name : {"Label1", "LblStatus"}) {
        const auto* label = pane.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_TRUE(counters && label);
        // Each label's bottom and top lie at least 4 pixels inside the counter frame; the label's
        // y is measured from its parent.
        EXPECT_GE(counters->height() - (label->y() + label->height()), 4) << name;
        EXPECT_GE(label->y(), 4) << name;
    }
}

// The frames' borders are whole at every scale factor: each side has its line in the
// outermost device pixels.
TEST(ProgressPaneTest, FrameBordersAreWholeAtFractionalScales) {
    StatisticsFrame frame;
    frame.resize(platform::toPixels(StatisticsFrame::kWidthTwips),
                 platform::toPixels(StatisticsFrame::kHeightTwips));
    QPalette palette = frame.palette();
    palette.setColor(QPalette::Window, Qt::white);
    // The border is painted in the Mid role, so a colour used nowhere else marks exactly its
    // pixels.
    palette.setColor(QPalette::Mid, QColor(10, 20, 30));
    frame.setPalette(palette);
    for (qreal scale : {1.0, 1.25, 1.5, 2.0}) {
        // The image holds the frame's size times the scale rounded up, e.g. 100 pixels at 1.25
        // gives 125 device pixels, so the last row and column are the frame's outermost.
        QImage image(QSize(qCeil(frame.width() * scale), qCeil(frame.height() * scale)),
                     QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        frame.render(&image);
        const int right = image.width() - 1, bottom = image.height() - 1; // the last pixel shown
        auto border = [&image](int x, int y) {
            return image.pixelColor(x, y) == QColor(10, 20, 30);
        };
        int top = 0, left = 0, rightSide = 0, bottomSide = 0;
        // Two pixels at each end are skipped so the corners, where sides meet, are not counted.
        for (int x = 2; x < right - 2; ++x) {
            top += border(x, 0);
            bottomSide += border(x, bottom);
        }
        for (int y = 2; y < bottom - 2; ++y) {
            left += border(0, y);
            rightSide += border(right, y);
        }
        // More than nine tenths of the top and bottom rows and eight tenths of the side columns
        // must be border colour; with right at 199 the top needs over 179 border pixels.
        EXPECT_GT(top, right * 9 / 10) << "top at " << scale;
        EXPECT_GT(bottomSide, right * 9 / 10) << "bottom at " << scale;
        EXPECT_GT(left, bottom * 8 / 10) << "left at " << scale;
        EXPECT_GT(rightSide, bottom * 8 / 10) << "right at " << scale;
    }
}

// A bar too short for its figure has the figure beside it, never over a scale mark.
TEST(ProgressPaneTest, FiguresBesideShortBarsLeaveTheScaleMarksClear) {
    StatisticsFrame frame;
    frame.resize(platform::toPixels(StatisticsFrame::kWidthTwips),
                 platform::toPixels(StatisticsFrame::kHeightTwips));
    const QString captions[] = {QStringLiteral(" 9字/分钟"), QStringLiteral(" 199字/分钟"),
                                QStringLiteral(" 100%"), QStringLiteral(" 7%")};
    for (int row = 0; row < 4; ++row) {
        for (const QString& caption : captions) {
            // Bar widths run from 0 to 5000 twips in steps of 5, for every row and caption.
            for (int widthTwips = 0; widthTwips <= 5000; widthTwips += 5) {
                frame.setBar(row, caption, widthTwips);
                const QRect figure = frame.figureRect(row);
                // A bar long enough holds its figure and lies in front of its scale.
                const int barEnd = platform::toPixels(960) + platform::toPixels(widthTwips);
                // A figure starting inside the bar is drawn on it and is not checked.
                if (figure.left() < barEnd) continue;
                for (int mark = 0; mark < 4; ++mark)
                    EXPECT_FALSE(figure.intersects(frame.markRect(row, mark)))
                        << row << " " << caption.toStdString() << " " << widthTwips;
                // Beside the bar, the figure's rectangle is still wide enough for the caption
                // without its leading space.
                EXPECT_GE(figure.width(), frame.fontMetrics().horizontalAdvance(caption.trimmed()));
            }
        }
    }
}

} // namespace
} // namespace kelvo::exercise
