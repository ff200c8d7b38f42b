#include "StatisticsFrame.h"

#include "platform/SystemColors.h"
#include "platform/Twips.h"

#include <QPainter>

namespace kelvo::exercise {
namespace {

constexpr int kBarLeft = 960;
constexpr int kGrid[] = {960, 2200, 3470, 4695, 5940};
constexpr int kTop = 105;
constexpr int kRowHeight = 330;
constexpr int kBarHeight = 255;

QColor barColor(int index) {
    static const std::int32_t colors[] = {0x0000C000, 0x008080FF, 0x000080FF,
                                          static_cast<std::int32_t>(0x80000001)};
    return platform::colorFromValue(colors[index]);
}

const char* const kNames[] = {"速度", "有效速度", "正确比例", "定位比例"};
const char* const kMarks[2][4] = {{"50", "100", "150", "200"}, {"25", "50", "75", "100"}};

} // namespace

QString StatisticsFrame::scaleCaption(int index) {
    static const char* const captions[] = {
        "    速度             50          100         150         200",
        "有效速度             50          100         150         200",
        "正确比例             25          50          75          100",
        "定位比例             25          50          75          100"};
    return QString::fromUtf8(captions[index]);
}

StatisticsFrame::StatisticsFrame(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    for (int i = 0; i < 4; ++i)
        captions_[static_cast<std::size_t>(i)] = QStringLiteral(" 0");
    setAccessibleDescription(scaleCaption(0) + QLatin1Char('\n') + scaleCaption(1) +
                             QLatin1Char('\n') + scaleCaption(2) + QLatin1Char('\n') +
                             scaleCaption(3));
}

void StatisticsFrame::setBar(int index, const QString& caption, int widthTwips) {
    if (index < 0 || index > 3) return;
    captions_[static_cast<std::size_t>(index)] = caption;
    widths_[static_cast<std::size_t>(index)] = std::clamp(widthTwips, 0, 5000);
    // Screen readers hear the four figures as the frame's name.
    setAccessibleName(QStringLiteral("速度%1，有效速度%2，正确比例%3，定位比例%4")
                          .arg(captions_[0], captions_[1], captions_[2], captions_[3]));
    update();
}

void StatisticsFrame::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    using platform::toPixels;
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The window's own font, in one weight: every other size or weight of a CJK face
    // costs a font engine of its own.
    p.setFont(font());

    const int gridTop = toPixels(kTop - 30);
    const int gridBottom = toPixels(kTop + 4 * kRowHeight);
    p.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
    for (int x : kGrid)
        p.drawLine(toPixels(x), gridTop, toPixels(x), gridBottom);

    for (int row = 0; row < 4; ++row) {
        const QColor color = barColor(row);
        const QRect band(0, toPixels(kTop + row * kRowHeight), width(), toPixels(kBarHeight));
        // The scale behind the bar: its name before the bars, its marks at the grid lines.
        p.setPen(color);
        p.drawText(QRect(toPixels(40), band.top(), toPixels(kBarLeft - 100), band.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(kNames[row]));
        for (int m = 0; m < 4; ++m) {
            const int x = toPixels(kGrid[m + 1]);
            p.drawText(QRect(x - 44, band.top(), 40, band.height()),
                       Qt::AlignRight | Qt::AlignVCenter,
                       QString::fromUtf8(kMarks[row < 2 ? 0 : 1][m]));
        }
        // The bar in front of its scale, its figure on it in yellow.
        const int barWidth = toPixels(widths_[static_cast<std::size_t>(row)]);
        const QRect bar(toPixels(kBarLeft), band.top(), barWidth, band.height());
        if (barWidth > 0) p.fillRect(bar, color);
        const QString caption = captions_[static_cast<std::size_t>(row)].trimmed();
        const int textWidth = p.fontMetrics().horizontalAdvance(caption) + 8;
        if (bar.width() >= textWidth) {
            p.setPen(QColor(255, 255, 0));
            p.drawText(bar, Qt::AlignCenter, caption);
        } else {
            // Too short to hold its figure: the figure follows the bar, on the pane's colour.
            const QRect after(bar.right() + 3, band.top(), textWidth, band.height());
            p.fillRect(after, palette().color(QPalette::Window));
            p.setPen(color.darker(130));
            p.drawText(after, Qt::AlignLeft | Qt::AlignVCenter, caption);
        }
    }
}

} // namespace kelvo::exercise
