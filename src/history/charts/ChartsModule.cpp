// The progress charts on Qt Charts, in a module loaded on first use (see HistoryCharts.h).
#include "history/HistoryCharts.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <optional>

namespace {

using kelvo::historyui::ChartContent;

constexpr int kHalfDaySeconds = 12 * 60 * 60;
// The 正确率 axis in steps of 5 from its low, of 10 when it spans more than 30.
constexpr double kRatioTick = 5;
constexpr double kFewTicksSpan = 30;
constexpr double kRoomAbove = 1.1;

// Each method's line, in the colours of the window's look: every one stands out from the
// chart's background by at least 3:1, as lines must; the themes' own do not all (the light
// theme's green and yellow on white, the high-contrast theme's yellow on white).
constexpr std::array<QRgb, 5> kLightLines{0x1f5fa8, 0xc0392b, 0x1e7a3c, 0x8e44ad, 0xa65300};
constexpr std::array<QRgb, 5> kDarkLines{0x6cb8ff, 0xff8a80, 0x7ee08a, 0xd7a6ff, 0xffc266};
// High contrast draws on the window's black: lines as bright as its text.
constexpr std::array<QRgb, 5> kHighContrastLines{0xffffff, 0xffff00, 0x00ffff, 0x66ff66, 0xff99ff};

constexpr int kTriangleSize = 12;

QImage hollowTriangle(const QColor& color) {
    constexpr int kSize = kTriangleSize;
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 2));
    const QPointF corners[] = {{kSize / 2.0, 1.5}, {kSize - 1.5, kSize - 1.5}, {1.5, kSize - 1.5}};
    painter.drawPolygon(corners, 3);
    return image;
}

QDateTime dayStart(std::int64_t day) {
    return QDate(1970, 1, 1).addDays(day).startOfDay();
}

} // namespace

extern "C" Q_DECL_EXPORT QWidget* kelvoMakeChart(QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

extern "C" Q_DECL_EXPORT void kelvoShowChart(QWidget* widget, const ChartContent* content) {
    auto* view = qobject_cast<QChartView*>(widget);
    if (!view || !content) return;
    auto* chart = new QChart;
    // The window's look, as its palette shows it: the chart's theme before any series,
    // since a theme sets the series' colours.
    const QColor window = QApplication::palette().color(QPalette::Window);
    const std::array<QRgb, 5>* lines = &kLightLines;
    if (window == Qt::black) {
        // The high-contrast theme is a white plate; in a black window the chart is black,
        // its words and grid in the window's text colour.
        chart->setTheme(QChart::ChartThemeDark);
        const QColor text = QApplication::palette().color(QPalette::WindowText);
        chart->setBackgroundBrush(Qt::black);
        chart->setPlotAreaBackgroundVisible(false);
        chart->setTitleBrush(text);
        chart->legend()->setLabelColor(text);
        lines = &kHighContrastLines;
    } else if (window.lightness() < 128) {
        chart->setTheme(QChart::ChartThemeDark);
        lines = &kDarkLines;
    }
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("M/d"));
    // Half a day of room at each end, so that no point sits on the plot's edge.
    x->setRange(
        dayStart(content->firstDay).addSecs(-kHalfDaySeconds),
        dayStart(std::max(content->lastDay, content->firstDay + 1)).addSecs(kHalfDaySeconds));
    auto* y = new QValueAxis;
    y->setTitleText(content->unit);
    y->setLabelFormat(content->decimals > 0 ? QStringLiteral("%.%1f").arg(content->decimals)
                                            : QStringLiteral("%d"));
    if (window == Qt::black) {
        const QColor text = QApplication::palette().color(QPalette::WindowText);
        for (QAbstractAxis* axis :
             {static_cast<QAbstractAxis*>(x), static_cast<QAbstractAxis*>(y)}) {
            axis->setLabelsColor(text);
            axis->setTitleBrush(text);
            axis->setLinePenColor(text);
            axis->setGridLineColor(QColor(0x80, 0x80, 0x80));
        }
    }
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    double top = content->perKey ? 1 : 10;
    std::size_t method = 0;
    QColor color;
    for (const kelvo::historyui::ChartLine& l : content->lines) {
        auto* line = new QLineSeries;
        line->setName(l.name);
        line->setPointsVisible(true);
        for (const auto& [day, value] : l.points) {
            top = std::max(top, value);
            line->append(static_cast<qreal>(dayStart(day).toMSecsSinceEpoch()), value);
        }
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
        if (!l.dashed) {
            color = QColor((*lines)[method++ % lines->size()]);
            line->setColor(color);
            continue;
        }
        QPen dashed(color);
        dashed.setStyle(Qt::DashLine);
        dashed.setWidthF(line->pen().widthF());
        line->setPen(dashed);
        // Told from the method's own line of the same colour by its points (hollow
        // triangles) and its legend mark (a triangle, where the line's is a dot), not by
        // the dashes alone, which a single day does not show.
        line->setMarkerSize(kTriangleSize);
        line->setLightMarker(hollowTriangle(color));
    }
    for (QAbstractSeries* series : chart->series()) {
        const auto* line = static_cast<QLineSeries*>(series);
        for (QLegendMarker* marker : chart->legend()->markers(series))
            marker->setShape(line->pen().style() == Qt::DashLine ? QLegend::MarkerShapeTriangle
                                                                 : QLegend::MarkerShapeCircle);
    }
    if (content->axis) {
        y->setRange(content->axis->low, content->axis->high);
        const double span = content->axis->high - content->axis->low;
        y->setTickCount(
            static_cast<int>(span / (span > kFewTicksSpan ? 2 * kRatioTick : kRatioTick)) + 1);
    } else {
        y->setRange(0, top * kRoomAbove);
        y->applyNiceNumbers();
    }
    if (content->lines.empty()) chart->setTitle(content->emptyTitle);
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

extern "C" Q_DECL_EXPORT void kelvoChartColors(QWidget* widget,
                                               kelvo::historyui::ChartColors* colors) {
    auto* view = qobject_cast<QChartView*>(widget);
    if (!view || !colors) return;
    const QBrush back = view->chart()->backgroundBrush();
    colors->background.clear();
    if (const QGradient* gradient = back.gradient())
        for (const QGradientStop& stop : gradient->stops())
            colors->background.push_back(stop.second);
    else
        colors->background.push_back(back.color());
    colors->lines.clear();
    for (const QAbstractSeries* series : view->chart()->series())
        if (const auto* line = qobject_cast<const QLineSeries*>(series))
            colors->lines.push_back(line->color());
}

extern "C" Q_DECL_EXPORT int kelvoSeriesCount(QWidget* widget) {
    auto* view = qobject_cast<QChartView*>(widget);
    return view ? static_cast<int>(view->chart()->series().size()) : -1;
}
