// The progress charts on Qt Charts, in a module loaded on first use (see HistoryCharts.h).
#include "history/HistoryCharts.h"

#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

namespace {

using kelvo::historyui::ChartContent;

constexpr int kHalfDaySeconds = 12 * 60 * 60;
// The 正确率 axis in steps of 5 from its low, of 10 when it spans more than 30.
constexpr double kRatioTick = 5;
constexpr double kFewTicksSpan = 30;
constexpr double kRoomAbove = 1.1;

QDateTime dayStart(std::int64_t day) {
    return QDate(1970, 1, 1).addDays(day).startOfDay();
}

double valueOf(const kelvo::history::DayPoint& p, int figure) {
    switch (figure) {
    case 0: return p.speed;
    case 1: return p.effective;
    default: return p.ratio;
    }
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
    y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    double top = 10;
    for (const kelvo::history::Series& s : content->series) {
        auto* line = new QLineSeries;
        line->setName(QString::fromStdU16String(s.ime));
        line->setPointsVisible(true);
        for (const kelvo::history::DayPoint& p : s.days) {
            const double value = valueOf(p, content->figure);
            top = std::max(top, value);
            line->append(static_cast<qreal>(dayStart(p.day).toMSecsSinceEpoch()), value);
        }
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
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

extern "C" Q_DECL_EXPORT int kelvoSeriesCount(QWidget* widget) {
    auto* view = qobject_cast<QChartView*>(widget);
    return view ? static_cast<int>(view->chart()->series().size()) : -1;
}
