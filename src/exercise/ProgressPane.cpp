/*
 * Builds the progress pane from two frames: a StatisticsFrame with four bars, and a counter frame
 * holding a captions label and a figures label side by side. The constructor places everything in
 * twips, converted to pixels. The counter frame's width is read back from where the figures label
 * ended up, through countersWidthTwips. showFigures pushes each clock tick into the bars and the
 * figures label and rebuilds the screen-reader name. resizeEvent moves only the statistics frame's
 * left edge and the counter frame's width.
 */
#include "ProgressPane.h"

#include "StatisticsFrame.h"
#include "core/exercise/ClockTick.h"
#include "core/window/WindowLayout.h"
#include "platform/PanelFrame.h"
#include "platform/QtText.h"
#include "platform/Twips.h"

#include <QLabel>
#include <algorithm>

namespace kelvo::exercise {

using platform::toPixels;
using platform::toTwips;

namespace {
constexpr int kFrameTop = 60;
constexpr int kCountersHeight = 1500;
constexpr int kTextTop = 150;
constexpr int kTextLeft = 90;
constexpr int kTextGap = 60;
// The longest figures the counters show in a long session.
const char* const kWidestFigure = "999:59";
// The counters' captions, shown a row each beside their figures.
const char* const kCounterCaptions[] = {"打字时间", "正确字数", "错误字数"};

// Each caption gets a trailing colon, and the rows are joined with a blank line between them,
// matching the "\n\n" row spacing of the figures label so the two labels line up row for row.
QString shownCaptions() {
    QStringList rows;
    for (const char* caption : kCounterCaptions)
        rows << QString::fromUtf8(caption) + QLatin1Char(':');
    return rows.join(QLatin1String("\n\n"));
}

// "打字时间 1:05，正确字数 12，错误字数 0": the counters with their captions, as a screen
// reader should read them (the label alone reads three bare figures).
QString spokenCounts(const QString& figures) {
    // SkipEmptyParts drops the blank separator rows: "0:0\n\n 0\n\n 0" yields three values. These
    // pair with the captions by index, and any value past the third caption is dropped; each value
    // is trimmed before joining with a full-width comma.
    const QStringList values = figures.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList parts;
    for (qsizetype i = 0; i < values.size() && i < std::ssize(kCounterCaptions); ++i)
        parts << QString::fromUtf8(kCounterCaptions[i]) + QLatin1Char(' ') + values[i].trimmed();
    return parts.join(QStringLiteral("，"));
}

} // namespace

ProgressPane::ProgressPane(QWidget* parent) : DockedPane(parent) {
    setObjectName(QStringLiteral("PicState"));
    setAccessibleName(QStringLiteral("进度栏"));
    setHeightTwips(kProgressPaneHeight);

    Frame2 = new StatisticsFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setAccessibleName(QStringLiteral("速度统计"));
    Frame2->setGeometry(0, toPixels(kFrameTop), toPixels(StatisticsFrame::kWidthTwips),
                        toPixels(StatisticsFrame::kHeightTwips));

    Frame3 = new platform::PanelFrame(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setAccessibleName(QStringLiteral("计数"));
    Label1 = new QLabel(shownCaptions(), Frame3);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAccessibleName(QStringLiteral("计数名称"));
    Label1->adjustSize();
    // The three rows stand in the middle of the frame: as high as it is in the
    // window's font, they would touch its bottom at the designed top.
    const int textTop = std::max(1, (toPixels(kCountersHeight) - Label1->height()) / 2);
    Label1->move(toPixels(kTextLeft), std::min(toPixels(kTextTop), textTop));
    // The initial text has the same row layout that showFigures later sets, and the accessible
    // name is derived from it the same way.
    LblStatus = new QLabel(QStringLiteral("0:0\n\n 0\n\n 0"), Frame3);
    LblStatus->setObjectName(QStringLiteral("LblStatus"));
    LblStatus->setAccessibleDescription(QStringLiteral("时间与字数"));
    LblStatus->setAccessibleName(spokenCounts(LblStatus->text()));
    // The figures start one gap past the captions' right edge. They are wide enough for
    // kWidestFigure in the pane's font and exactly as high as the captions, so rows match.
    const int valueLeft = Label1->x() + Label1->width() + toPixels(kTextGap);
    LblStatus->setGeometry(valueLeft, Label1->y(),
                           fontMetrics().horizontalAdvance(QLatin1String(kWidestFigure)),
                           Label1->height());
    // Must come after LblStatus is placed, because countersWidthTwips reads its geometry.
    Frame3->setGeometry(toPixels(window::kCountersLeft), toPixels(kFrameTop),
                        toPixels(countersWidthTwips()), toPixels(kCountersHeight));
}

int ProgressPane::countersWidthTwips() const {
    // The figures label's right edge in twips, plus kTextLeft, leaves the same margin on the right
    // as the captions have on the left.
    return static_cast<int>(toTwips(LblStatus->x() + LblStatus->width())) + kTextLeft;
}

void ProgressPane::setOpen(bool open) {
    // Closing sets the height to zero as well as hiding; opening restores kProgressPaneHeight.
    setHeightTwips(open ? kProgressPaneHeight : 0);
    setVisible(open);
}

void ProgressPane::showFigures(const TickFigures& figures) {
    // Exactly four bars, indexes 0 to 3, the range StatisticsFrame::setBar accepts.
    for (int i = 0; i < 4; ++i)
        Frame2->setBar(i, platform::toQString(figures.captions[static_cast<std::size_t>(i)]),
                       figures.barWidths[static_cast<std::size_t>(i)]);
    QString status = platform::toQString(figures.status);
    // CRLF becomes LF so the label shows one break per row.
    status.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    LblStatus->setText(status);
    LblStatus->setAccessibleName(spokenCounts(status));
}

QString ProgressPane::statusText() const {
    return LblStatus->text();
}

void ProgressPane::setPaneColor(const QColor& color) {
    setBackground(color);
    platform::paintBackground(Frame2, color);
    platform::paintBackground(Frame3, color);
}

void ProgressPane::resizeEvent(QResizeEvent* event) {
    DockedPane::resizeEvent(event);
    // The placement is worked out in twips from the current width. Tops and heights stay as the
    // constructor set them.
    const window::ProgressPlacement place = window::placeProgressPane(
        static_cast<int>(toTwips(width())), StatisticsFrame::kWidthTwips, countersWidthTwips());
    Frame2->move(toPixels(place.frame2Left), Frame2->y());
    Frame3->resize(toPixels(place.frame3Width), Frame3->height());
}

} // namespace kelvo::exercise
