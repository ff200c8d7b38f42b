/*
 * Scores each key of kDrillOrder against the drill target, decides how many keys are in the drill,
 * and draws weighted practice lists from those keys. drillProgress feeds drillState, whose result
 * feeds drillPractice. The state is rebuilt from the figures on every call, so nothing is kept
 * between calls.
 */
#include "FingeringDrill.h"

#include "core/keyboard/KeyNames.h"

#include <algorithm>

namespace kelvo::exercise {

namespace {

// A key not yet near its target is drawn up to this many times as often as a mastered one.
constexpr double kUnmasteredExtraWeight = 3.0;

const results::KeyFigure* figureOf(const std::vector<results::KeyFigure>& figures, int key) {
    for (const results::KeyFigure& f : figures)
        if (f.key == key) return &f;
    return nullptr;
}

} // namespace

double drillProgress(const results::KeyFigure* f, const DrillTarget& target) {
    if (!f || f->presses <= 0) return 0.0;
    // Each factor is a ratio to its target, and the weakest one wins. Ten of 20 presses gives 0.5
    // however fast and accurate they were, and a mean of 800 ms against 600 gives 0.75 for speed.
    // A missing or zero mean gives speed 0, and so progress 0.
    const double presses = static_cast<double>(f->presses) / static_cast<double>(target.presses);
    const double accuracy = (1.0 - f->errorRate()) / target.accuracy;
    const std::optional<double> mean = f->meanMillis();
    const double speed = mean && *mean > 0 ? target.meanMillis / *mean : 0.0;
    return std::clamp(std::min({presses, accuracy, speed}), 0.0, 1.0);
}

DrillState drillState(const std::vector<results::KeyFigure>& figures, const DrillTarget& target) {
    std::vector<DrillKey> keys;
    for (char16_t letter : kDrillOrder) {
        const int key = keyboard::keyOfCodeLetter(letter);
        keys.push_back({letter, key, drillProgress(figureOf(figures, key), target)});
    }
    std::size_t in = kDrillFirstKeys;
    // The cut grows while every key before it is mastered. So the drill holds the first four keys,
    // or every key up to and including the first unmastered one, even one that was mastered
    // before.
    while (in < keys.size() &&
           std::all_of(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(in),
                       [](const DrillKey& k) { return k.mastered(); }))
        ++in;
    DrillState state;
    state.in.assign(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(in));
    if (in < keys.size()) state.next = keys[in];
    return state;
}

std::u16string drillPractice(const DrillState& state, const std::vector<history::CodedItem>& items,
                             int count, std::mt19937_64& random) {
    std::vector<const history::CodedItem*> drawn;
    std::vector<double> weights;
    for (const history::CodedItem& item : items) {
        if (item.code.size() != 1) continue;
        const auto key = std::find_if(state.in.begin(), state.in.end(), [&](const DrillKey& k) {
            return k.letter == item.code.front();
        });
        if (key == state.in.end()) continue;
        drawn.push_back(&item);
        // Weights run from 1 for a mastered key to 4 at progress 0; progress 0.5 gives 2.5.
        // Weights are per item, so a key with more single-key items is drawn more in total, and
        // draws may repeat.
        weights.push_back(1.0 + (1.0 - key->progress) * kUnmasteredExtraWeight);
    }
    // Checked after collecting, so an empty candidate set never reaches discrete_distribution.
    if (drawn.empty() || count < 1) return {};
    std::discrete_distribution<std::size_t> draw(weights.begin(), weights.end());
    std::u16string list;
    for (int i = 0; i < count; ++i) {
        if (i > 0) list += u"  ";
        list += drawn[draw(random)]->text;
    }
    return list;
}

} // namespace kelvo::exercise
