/*
 * Paints four labelled bars over their scales. Positions are twip constants converted to pixels at
 * paint time. setBar stores a bar's caption and clamped width, renames the frame for screen
 * readers, and schedules a repaint. paintEvent draws the dotted grid, then for each row its name,
 * scale marks, bar and figure. figureRect decides whether a figure fits on its bar or moves beside
 * it, clear of the marks.
 */
#include "StatisticsFrame.h"

#include "platform/AppLook.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"

#include <QPainter>

namespace kelvo::exercise {
namespace {

// Bars start at the first grid line. The other four lines carry the marks: mark m is right-aligned
// just left of kGrid[m + 1].
constexpr int kBarLeft = 960;
constexpr int kGrid[] = {960, 2200, 3470, 4695, 5940};
constexpr int kTop = 105;
constexpr int kRowHeight = 330;
constexpr int kBarHeight = 255;
// Pixels between a mark and its grid line, and around a figure.
constexpr int kMarkGap = 4;
constexpr int kFigurePadding = 3;

// The index is not checked; callers pass rows 0 to 3.
QColor barColor(int index) {
    static const std::int32_t colors[] = {0x0000C000, 0x008080FF, 0x000080FF,
                                          static_cast<std::int32_t>(0x80000001)};
    return platform::colorFromValue(colors[index]);
}

const char* const kNames[] = {"速度", "有效速度", "正确比例", "定位比例"};
// Rows 0 and 1 use the first scale, rows 2 and 3 the second.
const char* const kMarks[2][4] = {{"50", "100", "150", "200"}, {"25", "50", "75", "100"}};

} // namespace

// The index is not checked and must be 0 to 3.
QString StatisticsFrame::scaleCaption(int index) {
    static const char* const captions[] = {
        "    速度             50          100         150         200",
        "有效速度             50          100         150         200",
        "正确比例             25          50          75          100",
        "定位比例             25          50          75          100"};
    return QString::fromUtf8(captions[index]);
}

StatisticsFrame::StatisticsFrame(QWidget* parent) : PanelFrame(parent) {
    // Every caption starts as " 0"; widths_ is value-initialised, so every bar starts zero wide.
    for (int i = 0; i < 4; ++i)
        captions_[static_cast<std::size_t>(i)] = QStringLiteral(" 0");
    setAccessibleDescription(scaleCaption(0) + QLatin1Char('\n') + scaleCaption(1) +
                             QLatin1Char('\n') + scaleCaption(2) + QLatin1Char('\n') +
                             scaleCaption(3));
}

void StatisticsFrame::setBar(int index, const QString& caption, int widthTwips) {
    // Out-of-range indexes are ignored. Widths are clamped, so 6000 becomes 5000 and -10 becomes
    // 0; 5000 twips from kBarLeft ends at 5960, just past the last grid line.
    if (index < 0 || index > 3) return;
    captions_[static_cast<std::size_t>(index)] = caption;
    widths_[static_cast<std::size_t>(index)] = std::clamp(widthTwips, 0, 5000);
    // Screen readers hear the four figures as the frame's name.
    setAccessibleName(QStringLiteral("速度%1，有效速度%2，正确比例%3，定位比例%4")
                          .arg(captions_[0], captions_[1], captions_[2], captions_[3]));
    update();
}

QColor StatisticsFrame::scaleColor(int row) const {
    // Both colours start from the bar's colour and are checked against the palette's window
    // colour. The beside-figure colour is first darkened by QColor::darker(130), which divides
    // brightness by 1.3.
    return platform::readableText(barColor(row), palette().color(QPalette::Window));
}

QColor StatisticsFrame::besideFigureColor(int row) const {
    constexpr int kDarkerFigure = 130; // a shade darker than its bar, as on white it reads
    return platform::readableText(barColor(row).darker(kDarkerFigure),
                                  palette().color(QPalette::Window));
}

QRect StatisticsFrame::band(int row) const {
    using platform::toPixels;
    // Each row's band spans the full width. Row 2, for instance, starts at 105 + 2 * 330 = 765
    // twips and is 255 twips high.
    return QRect(0, toPixels(kTop + row * kRowHeight), width(), toPixels(kBarHeight));
}

QRect StatisticsFrame::barRect(int row) const {
    using platform::toPixels;
    const QRect b = band(row);
    return QRect(toPixels(kBarLeft), b.top(), toPixels(widths_[static_cast<std::size_t>(row)]),
                 b.height());
}

QRect StatisticsFrame::markRect(int row, int mark) const {
    using platform::toPixels;
    const QString text = QString::fromUtf8(kMarks[row < 2 ? 0 : 1][mark]);
    const int textWidth = fontMetrics().horizontalAdvance(text);
    // The mark's right edge lies kMarkGap pixels left of its grid line, so mark 0 ends 4 px before
    // the line at 2200 twips.
    const int right = toPixels(kGrid[mark + 1]) - kMarkGap;
    const QRect b = band(row);
    return QRect(right - textWidth, b.top(), textWidth, b.height());
}

QRect StatisticsFrame::figureRect(int row) const {
    const QRect bar = barRect(row);
    const QString caption = captions_[static_cast<std::size_t>(row)].trimmed();
    const int textWidth = fontMetrics().horizontalAdvance(caption) + 2 * kFigurePadding;
    // A figure fits when the bar is at least as wide as the text plus padding on both sides. The
    // bar rectangle itself is then returned, which paintEvent tests with == to draw on the bar.
    if (bar.width() >= textWidth) return bar;
    int left = bar.left() + bar.width() + kFigurePadding;
    // The marks are checked left to right, and each jump lands right of an overlapped mark before
    // the later marks are tested, so one pass is enough. right() + 1 is the mark's exclusive end.
    for (int m = 0; m < 4; ++m) {
        const QRect mark = markRect(row, m);
        if (left < mark.right() + 1 && left + textWidth > mark.left())
            left = mark.right() + 1 + kFigurePadding;
    }
    return QRect(left, bar.top(), textWidth, bar.height());
}

void StatisticsFrame::paintEvent(QPaintEvent* event) {
    PanelFrame::paintEvent(event);
    using platform::toPixels;
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The window's own font, in one weight: every other size or weight of a CJK face
    // costs a font engine of its own.
    p.setFont(font());

    // The grid runs from 30 twips above the first band to the bottom of the fourth row.
    const int gridTop = toPixels(kTop - 30);
    const int gridBottom = toPixels(kTop + 4 * kRowHeight);
    p.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
    for (int x : kGrid)
        p.drawLine(toPixels(x), gridTop, toPixels(x), gridBottom);

    for (int row = 0; row < 4; ++row) {
        const QColor color = barColor(row);
        const QRect b = band(row);
        // The scale behind the bar: its name before the bars, its marks at the grid lines.
        p.setPen(scaleColor(row));
        // The names are right-aligned in a box from 40 to 900 twips, ending 60 twips before the
        // bars begin.
        p.drawText(QRect(toPixels(40), b.top(), toPixels(kBarLeft - 100), b.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(kNames[row]));
        for (int m = 0; m < 4; ++m)
            p.drawText(markRect(row, m), Qt::AlignRight | Qt::AlignVCenter,
                       QString::fromUtf8(kMarks[row < 2 ? 0 : 1][m]));
        // The bar in front of its scale, its figure on it in yellow; a bar too short for
        // its figure has it beside, in the bar's colour.
        const QRect bar = barRect(row);
        // A zero-width bar is not filled.
        if (bar.width() > 0) p.fillRect(bar, color);
        const QRect figure = figureRect(row);
        const QString caption = captions_[static_cast<std::size_t>(row)].trimmed();
        if (figure == bar) {
            p.setPen(QColor(255, 255, 0));
            p.drawText(bar, Qt::AlignCenter, caption);
        } else {
            // The window-coloured fill hides any grid line under the figure.
            p.fillRect(figure, palette().color(QPalette::Window)); // over the grid line
            p.setPen(besideFigureColor(row));
            p.drawText(figure, Qt::AlignCenter, caption);
        }
    }
}

} // namespace kelvo::exercise
