#include "exercise/ProgressPane.h"

#include "core/exercise/ClockTick.h"
#include "core/window/WindowLayout.h"
#include "exercise/StatisticsFrame.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QLabel>
#include <gtest/gtest.h>

namespace kelvo::exercise {
namespace {

// The time and the counts stay whole and clear of the statistics at every width the
// window may take.
TEST(ProgressPaneTest, CountersStayReadableAtEveryAllowedWidth) {
    ProgressPane pane(nullptr);
    TickFigures figures;
    figures.status = u"999:59\r\n\r\n 99999\r\n\r\n 99999";
    pane.showFigures(figures);
    pane.show();
    const auto* counters = pane.findChild<QFrame*>(QStringLiteral("Frame3"));
    const auto* status = pane.findChild<QLabel*>(QStringLiteral("LblStatus"));
    const auto* statistics = pane.findChild<StatisticsFrame*>(QStringLiteral("Frame2"));
    ASSERT_TRUE(counters && status && statistics);
    const int widest = status->fontMetrics().horizontalAdvance(QStringLiteral("999:59"));
    for (int width = platform::toPixels(window::kMinimumWidth); width <= 1600; width += 7) {
        pane.resize(width, platform::toPixels(kProgressPaneHeight));
        EXPECT_GE(status->width(), widest) << width;
        EXPECT_LE(status->x() + status->width(), counters->width()) << width;
        EXPECT_LE(counters->x() + counters->width(), statistics->x()) << width;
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
            for (int widthTwips = 0; widthTwips <= 5000; widthTwips += 5) {
                frame.setBar(row, caption, widthTwips);
                const QRect figure = frame.figureRect(row);
                // A bar long enough holds its figure and lies in front of its scale.
                const int barEnd = platform::toPixels(960) + platform::toPixels(widthTwips);
                if (figure.left() < barEnd) continue;
                for (int mark = 0; mark < 4; ++mark)
                    EXPECT_FALSE(figure.intersects(frame.markRect(row, mark)))
                        << row << " " << caption.toStdString() << " " << widthTwips;
                EXPECT_GE(figure.width(), frame.fontMetrics().horizontalAdvance(caption.trimmed()));
            }
        }
    }
}

} // namespace
} // namespace kelvo::exercise
