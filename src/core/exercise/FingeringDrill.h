#pragma once
// 智能指法: a fingering drill that starts with the home row and lets in the next key only
// when every key already in it is typed fast and sure enough. Its order of keys and its
// target are the data below (docs/typing-figures.md explains them); the learner's
// progress is their figures of each key over the drill's exercises in the history.

#include "core/history/Progress.h"
#include "core/results/KeyFigures.h"

#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kelvo::exercise {

// What the drill's exercises are filed under.
inline constexpr std::u16string_view kFingeringDrillTitle = u"智能指法";

// The order keys join the drill: the home row from the index fingers out, then the
// keys each finger reaches, the easiest reach first.
inline constexpr std::array<char16_t, 30> kDrillOrder = {
    u'f', u'j', u'd', u'k', u's', u'l', u'a', u';', u'g', u'h', u'r', u'u', u'e', u'i', u'w',
    u'o', u'q', u'p', u't', u'y', u'v', u'm', u'c', u',', u'x', u'.', u'z', u'/', u'b', u'n'};
// The drill starts with this many of them: F J D K.
constexpr std::size_t kDrillFirstKeys = 4;

// When a key is mastered: this many presses at least, this share of them right, and
// this mean time from the key before (100 keys a minute).
struct DrillTarget {
    std::int64_t presses = 20;
    double accuracy = 1 - results::kWeakErrorRate; // no weak key is mastered
    double meanMillis = 600;
};
inline constexpr DrillTarget kDrillTarget{};

struct DrillKey {
    char16_t letter = 0;
    int key = 0;         // its virtual-key code
    double progress = 0; // 0 to 1 of the target: its weakest of presses, accuracy, speed
    bool mastered() const { return progress >= 1.0; }
};

struct DrillState {
    std::vector<DrillKey> in;     // the keys in the drill, in their order
    std::optional<DrillKey> next; // the key that joins next; none when all are in
};

// How close a key's figures come to the target, 0 to 1.
double drillProgress(const results::KeyFigure* figure, const DrillTarget& target = kDrillTarget);

// The drill as the learner's figures of each key leave it.
DrillState drillState(const std::vector<results::KeyFigure>& figures,
                      const DrillTarget& target = kDrillTarget);

// A practice list of `count` items from `items` whose code is one key of the drill,
// the keys furthest from the target drawn most often. Empty when none is in the drill.
std::u16string drillPractice(const DrillState& state, const std::vector<history::CodedItem>& items,
                             int count, std::mt19937_64& random);

} // namespace kelvo::exercise
