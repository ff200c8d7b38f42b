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

// One chart: a line per input method over the days from `firstDay` to `lastDay`.
struct ChartContent {
    std::vector<history::Series> series;
    int figure = 0; // 0 speed, 1 effective speed, 2 correct ratio, 3 击键, 4 码长 and 理论码长
    QString unit;
    int decimals = 0;   // of the value axis's labels
    QString idealName;  // figure 4: the name of the 理论码长 lines, after the method's
    QString emptyTitle; // shown when there is no series
    std::int64_t firstDay = 0;
    std::int64_t lastDay = 0;
    std::optional<history::AxisRange> axis; // the value axis; none: from 0 to above the top
};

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
