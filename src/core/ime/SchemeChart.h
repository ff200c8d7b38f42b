#pragma once
// The key chart of a 双拼 scheme: which initials (zh ch sh, where the scheme moves them) and
// which finals each letter key types, read off the scheme's own spellings: a syllable with
// an initial is typed as the initial's key and then the final's.

#include "SpellerAlgebra.h"

#include <map>
#include <string>
#include <vector>

namespace kelvo::ime {

struct KeyChart {
    struct Key {
        std::string initial;             // "zh", "ch", "sh"; "" for none
        std::vector<std::string> finals; // as pinyin writes them, ü for v; the key's own
                                         // letter left out
    };
    std::map<char, Key> keys; // by capital letter
};

// From the scheme's spellings of every syllable (its own spellings, the derived ones aside).
KeyChart chartOf(const std::vector<Spelling>& spellings);

// The chart as lines for kelvo-kbgen: the key, its initial ("-" for none), its finals
// separated by spaces, tab-separated.
std::string chartText(const KeyChart& chart);

} // namespace kelvo::ime
