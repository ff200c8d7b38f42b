#pragma once
// The progress charts are drawn by Qt Charts in a module of their own, loaded on first
// use: starting Kelvo then loads neither Qt Charts nor the OpenGL libraries it brings.

#include "core/history/Progress.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

namespace kelvo::historyui {

// One line of a chart: a method's figure (or 理论码长 beside it, dashed in its colour) on
// the days it has one.
struct ChartLine {
    QString name;
    std::vector<std::pair<std::int64_t, double>> points; // local day, value
    bool dashed = false; // the 理论码长 beside the method's line before it
};

// One chart: a line per input method over the days from `firstDay` to `lastDay`. The
// values are worked out before they reach the module, which only draws.
struct ChartContent {
    std::vector<ChartLine> lines;
    QString unit;
    int decimals = 0;    // of the value axis's labels
    bool perKey = false; // a figure a key or a character (its axis starts near 1)
    QString emptyTitle;  // shown when there is no line
    std::int64_t firstDay = 0;
    std::int64_t lastDay = 0;
    std::optional<history::AxisRange> axis; // the value axis; none: from 0 to above the top
};

// The lines of a chart of `figure` over the series: a method's line each, and for 码长 its
// 理论码长 beside it where it has one (`idealName` after the method's name).
std::vector<ChartLine> chartLines(const std::vector<history::Series>& series,
                                  results::Figure figure, const QString& idealName);

// The colours a chart is drawn in: its background (each stop of a gradient) and its lines.
struct ChartColors {
    std::vector<QColor> background;
    std::vector<QColor> lines;
};

// The module's entry points (extern "C" so that they are found by name).
using MakeChartFunction = QWidget* (*)(QWidget* parent);
using ShowChartFunction = void (*)(QWidget* chart, const ChartContent* content);
using SeriesCountFunction = int (*)(QWidget* chart);
using ChartColorsFunction = void (*)(QWidget* chart, ChartColors* colors);

class ChartsModule {
public:
    // The loaded module, or nullptr when it cannot be found or loaded (error() says why).
    static ChartsModule* load();
    static QString error();
    // Also looks in `folder`, after the program's own places: for the tests and
    // benchmarks, which run from other folders than the program's. An installed program
    // never looks in the folder it was built in.
    static void searchAlsoIn(const QString& folder);

    QWidget* makeChart(QWidget* parent) const { return make_(parent); }
    void show(QWidget* chart, const ChartContent& content) const { show_(chart, &content); }
    int seriesCount(QWidget* chart) const { return count_(chart); }
    ChartColors colors(QWidget* chart) const {
        ChartColors out;
        colors_(chart, &out);
        return out;
    }

private:
    MakeChartFunction make_ = nullptr;
    ShowChartFunction show_ = nullptr;
    SeriesCountFunction count_ = nullptr;
    ChartColorsFunction colors_ = nullptr;
};

} // namespace kelvo::historyui
