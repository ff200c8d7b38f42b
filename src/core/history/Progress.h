#pragma once
// What the history window shows: the figures of each day per input method, and a
// character practice drawn from the items a learner misses.

#include "HistoryStore.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kelvo::history {

// The local calendar day of a time, as days since 1970-01-01.
std::int64_t localDay(std::int64_t secondsSince1970);
// "2026-12-13 09:05:07" in local time.
std::u16string localDateTime(std::int64_t secondsSince1970);

struct DayPoint {
    std::int64_t day = 0; // localDay()
    int exercises = 0;
    // The day's exercises taken together: its characters over its typing time, its keys over
    // the characters of the exercises whose keys were seen, so that a 17-second exercise
    // weighs less than a minute's.
    results::FigureInputs inputs;
};
// A day's figure as a chart draws it; none when the day has no such figure.
inline std::optional<double> figureOf(const DayPoint& p, results::Figure figure) {
    return results::figureValue(figure, p.inputs);
}

struct Series {
    std::u16string ime;
    std::vector<DayPoint> days; // oldest first
};

// Which exercises the charts, the table and the exports count.
struct ChartFilter {
    std::int32_t kind = 0;     // 0: every kind
    std::int64_t sinceDay = 0; // the first local day counted (0: all)
    bool accepts(const ExerciseRecord& record) const;
};
inline constexpr std::int32_t kAnyKind = 0;

// One series per input method (in name order). A day's figures are those of all its
// exercises taken together (its characters over its typing time; its right over its
// typed), so a 17-second exercise weighs less than a minute's.
std::vector<Series> dailyFigures(const std::vector<StoredExercise>& exercises, ChartFilter filter);

// The 正确率 chart's axis: from a round figure below the lowest point to 100, never
// narrower than kRatioAxisLeast, so that 85–100 is not a flat line at the top.
struct AxisRange {
    double low = 0, high = 100;
};
inline constexpr double kRatioAxisLeast = 10;
AxisRange ratioAxis(const std::vector<Series>& series);

// What a chart shows, in words for screen readers: for each method the days it charts, its
// latest figure and that day, and its highest ("五笔字型86版：3 天，最近 12/13 35.2 字/分钟，
// 最高 40.1"), as the figure's unit and decimals say; `emptyTitle` when nothing is charted.
std::u16string chartSummary(const std::vector<Series>& series, results::Figure figure,
                            std::u16string_view emptyTitle);
// What a chart with nothing to draw says: that the period holds no exercise, or, where it
// does, why none of them has the figure (the keys of text typed through the desktop's input
// method are not seen).
std::u16string emptyChartTitle(const std::vector<Series>& series, results::Figure figure);

// Single characters only: phrase items cannot go into a character practice.
constexpr std::size_t kWeakPracticeItemLength = 1;

// A character practice list ("字  字  字", as a topic's list): `count` characters drawn from
// `missed` with weights by error rate. Empty when none of them is a single character.
std::u16string weakPractice(const std::vector<ItemStats>& missed, int count,
                            std::mt19937_64& random);

// 简码练习: some advised item would save keys.
bool hasShortWays(const std::vector<results::Advice>& advice);
// `count` items drawn from every advised item that saves keys, characters and phrases
// together, with weights by the keys they would save, as a practice list of items of
// their own lengths ("的  我们  是"). Empty when there are none.
std::u16string shortWayPractice(const std::vector<results::Advice>& advice, int count,
                                std::mt19937_64& random);

// An item a practice may draw, with the code that types it.
struct CodedItem {
    std::u16string text;
    std::u16string code;
};

// 弱键练习: `count` items drawn from `items` (as a practice list, "字  字") with weights by
// how much the keys of their codes need practice: the mean practice weight of its code's
// keys, cubed, so that the weakest keys come up clearly more often. Empty when there are
// no items or no key figures to go by.
std::u16string weakKeyPractice(const std::vector<CodedItem>& items,
                               const std::vector<results::KeyFigure>& figures, int count,
                               std::mt19937_64& random);
// The weights that draw uses, one per item.
std::vector<double> weakKeyWeights(const std::vector<CodedItem>& items,
                                   const std::vector<results::KeyFigure>& figures);

} // namespace kelvo::history
