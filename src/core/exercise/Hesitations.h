#pragma once
// 慢字: the characters and phrases a learner hesitates before. A commit's hesitation is the
// time from the key before its code to the code's first key: the thinking before the
// code, not the typing of it. The first commit of an exercise has no key before it, and a
// gap longer than kLongestHesitationMillis is the learner away, not thinking.

#include "KeystrokeLog.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo::exercise {

constexpr std::int64_t kLongestHesitationMillis = 10'000;

struct Hesitation {
    std::u16string text;
    std::u16string code; // the code it was committed by, the last time
    int count = 0;       // the commits timed
    std::int64_t totalMillis = 0;
    std::int64_t meanMillis() const { return count > 0 ? totalMillis / count : 0; }
    bool operator==(const Hesitation&) const = default;
};

// Each committed text's hesitations in one exercise, summed, in the order first met.
std::vector<Hesitation> hesitationsIn(const KeystrokeLog& log);

// Adds `more` (another exercise's) into `into`, text by text.
void addHesitations(std::vector<Hesitation>& into, const std::vector<Hesitation>& more);

// The `most` slowest of `all` met at least `leastCount` times: the longest mean first, then
// the more often met, then by text.
std::vector<Hesitation> slowest(std::vector<Hesitation> all, std::size_t most, int leastCount = 1);

} // namespace kelvo::exercise
