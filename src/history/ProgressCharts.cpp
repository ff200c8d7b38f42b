/*
 * A tab widget with one tab for each value of Chart, each captioned by the catalogue's charted
 * figure at that position. When ChartsModule::load() gives a module, each tab holds a chart it
 * made and draw() hands that chart a ChartContent. Otherwise each tab is a label with the module's
 * error, charts_ stays null and draw() returns at once. draw() finds the first day and the ratio
 * axis once for all charts.
 */
#include "ProgressCharts.h"

#include "HistoryCharts.h"
#include "platform/QtText.h"

#include <QLabel>
#include <algorithm>

namespace kelvo::historyui {

using platform::toQString;
using platform::toU16;

// Counts only the charted entries: if they stand at catalogue positions 0, 2 and 3, chart 1 is the
// figure at position 2. A chart past the charted entries falls back to Speed.
results::Figure ProgressCharts::figureOf(Chart chart) {
    int n = 0;
    for (const results::FigureDef& def : results::figureCatalogue())
        if (def.charted && n++ == chart) return def.id;
    return results::Figure::Speed;
}

ProgressCharts::ProgressCharts(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("tabCharts"));
    const ChartsModule* module = ChartsModule::load();
    for (int i = 0; i < kCharts; ++i) {
        QWidget* chart = nullptr;
        if (module) {
            chart = module->makeChart(this);
            charts_[static_cast<std::size_t>(i)] = chart;
        } else {
            auto* missing =
                new QLabel(QStringLiteral("无法显示图表：%1").arg(ChartsModule::error()), this);
            missing->setAlignment(Qt::AlignCenter);
            missing->setWordWrap(true);
            chart = missing;
        }
        const QString name = toQString(results::figureDef(figureOf(static_cast<Chart>(i))).caption);
        chart->setAccessibleName(name);
        addTab(chart, name);
    }
}

void ProgressCharts::draw(const std::vector<history::Series>& series,
                          const history::ChartFilter& filter, std::int64_t today, bool read) {
    const ChartsModule* module = ChartsModule::load();
    if (!module) return;
    // From the filter's first day, or today when it has none, pulled back to the first day of any
    // series: sinceDay 0, today 19800 and a series starting on day 19790 give 19790.
    std::int64_t first = filter.sinceDay > 0 ? filter.sinceDay : today;
    for (const history::Series& s : series)
        if (!s.days.empty()) first = std::min(first, s.days.front().day);
    const history::AxisRange ratio = history::ratioAxis(series);
    for (int i = 0; i < kCharts; ++i) {
        const results::FigureDef& def = results::figureDef(figureOf(static_cast<Chart>(i)));
        ChartContent content;
        content.lines = chartLines(series, def.id, QStringLiteral(" 理论码长"));
        // Figures whose unit starts with 键 are per key, and the chart's least top is then 1.
        content.perKey = def.unit.starts_with(u"键");
        content.unit = toQString(def.unit);
        content.emptyTitle = read ? toQString(history::emptyChartTitle(series, def.id))
                                  : QStringLiteral("学习记录没有读出来");
        content.firstDay = first;
        content.lastDay = today;
        // Only the ratio chart gets a fixed axis, the same for all series.
        if (i == RatioChart) content.axis = ratio;
        // The axis is read at a glance: one place fewer than the figure.
        content.decimals = std::max(0, def.decimals - 1);
        QWidget* chart = charts_[static_cast<std::size_t>(i)];
        module->show(chart, content);
        // What the chart draws, in words, for screen readers.
        chart->setAccessibleDescription(
            toQString(history::chartSummary(series, def.id, toU16(content.emptyTitle))));
    }
}

int ProgressCharts::seriesShown(Chart chart) const {
    const ChartsModule* module = ChartsModule::load();
    // -1 when the module does not load, as the header says.
    return module ? module->seriesCount(charts_[static_cast<std::size_t>(chart)]) : -1;
}

} // namespace kelvo::historyui
