#pragma once
// The learner's figures of each key: how often it was pressed, how often in error, and
// how long it took after the key before. What 学习记录's 按键 page colours the keyboard
// by and what 弱键练习 draws on.

#include <cstdint>
#include <optional>
#include <vector>

namespace kelvo::results {

struct KeyFigure {
    int key = 0;                     // the virtual-key code
    std::int64_t presses = 0;        // counted presses (a key due but missed is one)
    std::int64_t errors = 0;         // presses taken back, or due and missed
    std::int64_t timedPresses = 0;   // presses with a time from the key before
    std::int64_t intervalMillis = 0; // those times added up
    bool operator==(const KeyFigure&) const = default;

    double errorRate() const {
        return presses > 0 ? static_cast<double>(errors) / static_cast<double>(presses) : 0.0;
    }
    std::optional<double> meanMillis() const {
        if (timedPresses == 0) return std::nullopt;
        return static_cast<double>(intervalMillis) / static_cast<double>(timedPresses);
    }
};

// Figures of several exercises taken together, kept in key order.
void mergeKeyFigures(std::vector<KeyFigure>& into, const std::vector<KeyFigure>& more);

enum class KeyMeasure { ErrorRate, MeanTime };

// A key needs this many presses before its figures say anything of it.
constexpr std::int64_t kFewestPressesJudged = 5;

// Whether a key has been pressed (and, for time, timed) often enough to be judged.
bool judged(const KeyFigure& figure, KeyMeasure measure);
// The mean error rate or mean time of the judged keys; none when no key is judged.
std::optional<double> judgedMean(const std::vector<KeyFigure>& figures, KeyMeasure measure);

// One judgement of a key serves the heat map's colours, the weakest keys listed and
// 智能指法's target. A key is weak when more than this share of its presses are in error
// (智能指法 asks for the rest right) ...
constexpr double kWeakErrorRate = 0.05;
// ... or when it takes more than this many times the judged keys' mean time.
constexpr double kWeakTimeShare = 1.2;
// How a judged key does by `measure`: 0 well (green), 0.5 where weak begins (yellow), 1
// twice as far (red); none for a key not judged. `meanMillis` is the judged keys' mean time.
std::optional<double> badness(const KeyFigure& figure, KeyMeasure measure,
                              std::optional<double> meanMillis);
constexpr double kWeakBadness = 0.5;

// The weak keys by `measure`, worst first, at most `count`: none that does well is listed.
std::vector<KeyFigure> weakestKeys(const std::vector<KeyFigure>& figures, KeyMeasure measure,
                                   std::size_t count);

// How much a key needs practice, 1 for a key that does as well as the others, more for
// one that does worse: what 弱键练习 weights its draw by.
double practiceWeight(const KeyFigure& figure, const std::vector<KeyFigure>& all);

} // namespace kelvo::results
