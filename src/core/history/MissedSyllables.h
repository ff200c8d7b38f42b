#pragma once
// 易错音节: the syllables a 双拼 learner misses most, from the characters missed. A missed
// character counts for the syllable its code (the keys it was due to be typed with) spells.

#include "HistoryStore.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace kelvo::history {

struct SyllableMisses {
    std::u16string syllable;
    std::u16string keys;
    std::int64_t missed = 0;
    std::int64_t seen = 0;
    std::u16string characters; // the ones missed most, most first
    double errorRate() const { return seen > 0 ? static_cast<double>(missed) / seen : 1.0; }
};

// How many of a syllable's characters are named beside it.
constexpr std::size_t kCharactersNamed = 5;

// From `items` (as HistoryStore::missedItems gives them), the syllables with a miss, most
// often missed first, then by error rate; at most `shown`. `syllableOfKeys` maps a code to
// the syllable it spells; characters whose code it does not know are left out.
std::vector<SyllableMisses>
missedSyllables(const std::vector<ItemStats>& items,
                const std::map<std::u16string, std::u16string>& syllableOfKeys, std::size_t shown);

} // namespace kelvo::history
