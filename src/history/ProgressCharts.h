#pragma once
// 学习记录's progress charts: a tab for each charted figure of the catalogue, a line per
// input method, each day's exercises taken together. Drawn by the charts module when it
// loads; otherwise each tab says why there is no chart.

#include "core/history/Progress.h"
#include "core/results/FigureCatalogue.h"

#include <QTabWidget>
#include <array>
#include <cstdint>
#include <vector>

namespace kelvo::historyui {

class ProgressCharts : public QTabWidget {
public:
    enum Chart { SpeedChart, EffectiveChart, RatioChart, KeysChart, CodeLengthChart, kCharts };
    // The figure a chart draws: the catalogue's charted figures, in order.
    static results::Figure figureOf(Chart chart);

    explicit ProgressCharts(QWidget* parent);

    // Draws the daily figures of `series` from the filter's first day (or the first day
    // with a figure) to `today`. With `read` false the records could not be read, and an
    // empty chart says so rather than that there were none.
    void draw(const std::vector<history::Series>& series, const history::ChartFilter& filter,
              std::int64_t today, bool read);
    // The lines the chart draws (-1 when the charts cannot be shown).
    int seriesShown(Chart chart) const;

private:
    std::array<QWidget*, kCharts> charts_{}; // drawn by the charts module, when it loads
};

} // namespace kelvo::historyui
