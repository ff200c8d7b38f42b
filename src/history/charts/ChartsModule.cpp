// The progress charts on Qt Charts, in a module loaded on first use (see HistoryCharts.h).
#include "history/HistoryCharts.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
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
constexpr std::array<QRgb, 5> kHighContrastLines{0x000000, 0x0000c8, 0xb00000, 0x006400, 0x7a007a};

QDateTime dayStart(std::int64_t day) {
    return QDate(1970, 1, 1).addDays(day).startOfDay();
}

// The 码长 chart draws each method's 理论码长 beside it, dashed in the same colour.
constexpr int kCodeLengthChart = 4;
constexpr int kIdealFigure = 5;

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
        chart->setTheme(QChart::ChartThemeHighContrast);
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
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    double top = content->figure >= 3 ? 1 : 10;
    const auto addLine = [&](const kelvo::history::Series& s, int figure, const QString& name) {
        auto* line = new QLineSeries;
        line->setName(name);
        line->setPointsVisible(true);
        for (const kelvo::history::DayPoint& p : s.days) {
            const std::optional<double> value = kelvo::history::figureOf(p, figure);
            if (!value) continue; // a day without the figure has no point
            top = std::max(top, *value);
            line->append(static_cast<qreal>(dayStart(p.day).toMSecsSinceEpoch()), *value);
        }
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
        return line;
    };
    std::size_t method = 0;
    for (const kelvo::history::Series& s : content->series) {
        const QString ime = QString::fromStdU16String(s.ime);
        QLineSeries* line = addLine(s, content->figure, ime);
        line->setColor(QColor((*lines)[method++ % lines->size()]));
        if (content->figure != kCodeLengthChart) continue;
        QLineSeries* ideal = addLine(s, kIdealFigure, ime + content->idealName);
        QPen dashed(line->color());
        dashed.setStyle(Qt::DashLine);
        dashed.setWidthF(line->pen().widthF());
        ideal->setPen(dashed);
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
    if (content->series.empty()) chart->setTitle(content->emptyTitle);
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
