#include "KeyFigures.h"

#include <algorithm>

namespace kelvo::results {

void mergeKeyFigures(std::vector<KeyFigure>& into, const std::vector<KeyFigure>& more) {
    for (const KeyFigure& f : more) {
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

// Worse is larger.
double badness(const KeyFigure& f, KeyMeasure measure) {
    if (measure == KeyMeasure::ErrorRate) return f.errorRate();
    return f.meanMillis().value_or(0.0);
}

} // namespace

bool judged(const KeyFigure& f, KeyMeasure measure) {
    if (f.presses < kFewestPressesJudged) return false;
    return measure == KeyMeasure::ErrorRate || f.timedPresses >= kFewestPressesJudged;
}

std::optional<double> judgedMean(const std::vector<KeyFigure>& figures, KeyMeasure measure) {
    double sum = 0;
    int counted = 0;
    for (const KeyFigure& f : figures)
        if (judged(f, measure)) {
            sum += badness(f, measure);
            ++counted;
        }
    if (counted == 0) return std::nullopt;
    return sum / counted;
}

std::vector<KeyFigure> weakestKeys(const std::vector<KeyFigure>& figures, KeyMeasure measure,
                                   std::size_t count) {
    std::vector<KeyFigure> judgedKeys;
    for (const KeyFigure& f : figures)
        if (judged(f, measure)) judgedKeys.push_back(f);
    std::stable_sort(judgedKeys.begin(), judgedKeys.end(),
                     [measure](const KeyFigure& a, const KeyFigure& b) {
                         return badness(a, measure) > badness(b, measure);
                     });
    if (judgedKeys.size() > count) judgedKeys.resize(count);
    return judgedKeys;
}

double practiceWeight(const KeyFigure& figure, const std::vector<KeyFigure>& all) {
    // Against the mean of the judged keys: twice the mean time, or 10 points more
    // errors than the mean, each add one to the weight. Unjudged keys weigh 1.
    double weight = 1.0;
    if (const auto errors = judgedMean(all, KeyMeasure::ErrorRate);
        errors && judged(figure, KeyMeasure::ErrorRate))
        weight += std::max(0.0, figure.errorRate() - *errors) * 10.0;
    if (const auto time = judgedMean(all, KeyMeasure::MeanTime);
        time && *time > 0 && judged(figure, KeyMeasure::MeanTime))
        weight += std::max(0.0, *figure.meanMillis() / *time - 1.0);
    return weight;
}

} // namespace kelvo::results
