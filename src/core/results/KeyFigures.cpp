/*
 * Keeps per-key counts of presses, errors and timed intervals, merged across exercises into a list
 * sorted by key, and judges keys by error rate or by mean time. judged admits only keys with
 * enough presses, and judgedMean averages the admitted keys. badness places a key on a 0-to-1
 * scale against that mean, and weakestKeys and practiceWeight rank and weight keys from these.
 */
#include "KeyFigures.h"

#include <algorithm>

namespace kelvo::results {

void mergeKeyFigures(std::vector<KeyFigure>& into, const std::vector<KeyFigure>& more) {
    for (const KeyFigure& f : more) {
        // into must already be sorted by key; a missing key is inserted at its place, so the order
        // holds and a key repeated in more adds into one entry.
        auto at = std::lower_bound(into.begin(), into.end(), f.key,
                                   [](const KeyFigure& k, int key) { return k.key < key; });
        if (at == into.end() || at->key != f.key) at = into.insert(at, KeyFigure{f.key});
        at->presses += f.presses;
        at->errors += f.errors;
        at->timedPresses += f.timedPresses;
        at->intervalMillis += f.intervalMillis;
    }
}

namespace {

// The figure a measure judges by: worse is larger.
double measured(const KeyFigure& f, KeyMeasure measure) {
    if (measure == KeyMeasure::ErrorRate) return f.errorRate();
    return f.meanMillis().value_or(0.0);
}

} // namespace

bool judged(const KeyFigure& f, KeyMeasure measure) {
    if (f.presses < kFewestPressesJudged) return false;
    // Judging by time also needs that many timed presses; error rate needs presses only.
    return measure == KeyMeasure::ErrorRate || f.timedPresses >= kFewestPressesJudged;
}

std::optional<double> judgedMean(const std::vector<KeyFigure>& figures, KeyMeasure measure) {
    double sum = 0;
    int counted = 0;
    for (const KeyFigure& f : figures)
        if (judged(f, measure)) {
            sum += measured(f, measure);
            ++counted;
        }
    if (counted == 0) return std::nullopt;
    return sum / counted;
}

std::optional<double> badness(const KeyFigure& f, KeyMeasure measure,
                              std::optional<double> meanMillis) {
    if (!judged(f, measure)) return std::nullopt;
    if (measure == KeyMeasure::ErrorRate)
        return std::clamp(f.errorRate() * kWeakBadness / kWeakErrorRate, 0.0, 1.0);
    // Without a positive mean there is nothing to compare with, and the key counts as not bad.
    if (!meanMillis || *meanMillis <= 0) return 0.0;
    // From 0.8 of the mean (green) through kWeakTimeShare (yellow) to 1.6 (red).
    constexpr double kFastShare = 0.8;
    const double share = *f.meanMillis() / *meanMillis;
    // span is twice the distance from 0.8 to kWeakTimeShare, so a share of 0.8 gives 0 and
    // kWeakTimeShare gives exactly 0.5.
    const double span = 2 * (kWeakTimeShare - kFastShare);
    return std::clamp((share - kFastShare) / span, 0.0, 1.0);
}

std::vector<KeyFigure> weakestKeys(const std::vector<KeyFigure>& figures, KeyMeasure measure,
                                   std::size_t count) {
    // The time mean is taken whatever the measure; badness ignores it for error rate.
    const std::optional<double> mean = judgedMean(figures, KeyMeasure::MeanTime);
    std::vector<std::pair<double, KeyFigure>> weak;
    for (const KeyFigure& f : figures)
        if (const std::optional<double> b = badness(f, measure, mean); b && *b > kWeakBadness)
            weak.emplace_back(*b, f);
    // Worst first; past the reddest, by the figure itself.
    std::stable_sort(weak.begin(), weak.end(), [measure](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return measure == KeyMeasure::ErrorRate
                   ? a.second.errorRate() > b.second.errorRate()
                   : a.second.meanMillis().value_or(0) > b.second.meanMillis().value_or(0);
    });
    std::vector<KeyFigure> out;
    for (std::size_t i = 0; i < weak.size() && i < count; ++i)
        out.push_back(weak[i].second);
    return out;
}

double practiceWeight(const KeyFigure& figure, const std::vector<KeyFigure>& all) {
    // Against the mean of the judged keys: twice the mean time, or 10 points more
    // errors than the mean, each add one to the weight. Unjudged keys weigh 1.
    double weight = 1.0;
    if (const auto errors = judgedMean(all, KeyMeasure::ErrorRate);
        errors && judged(figure, KeyMeasure::ErrorRate))
        weight += std::max(0.0, figure.errorRate() - *errors) * 10.0;
    // With a mean error rate of 0.05 and a mean time of 200 ms, a key at 0.15 and 400 ms weighs 1
    // + 1.0 + 1.0 = 3.
    if (const auto time = judgedMean(all, KeyMeasure::MeanTime);
        time && *time > 0 && judged(figure, KeyMeasure::MeanTime))
        weight += std::max(0.0, *figure.meanMillis() / *time - 1.0);
    return weight;
}

} // namespace kelvo::results
