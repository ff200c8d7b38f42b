#pragma once
// The drills that teach a 双拼 scheme, drawn from a pinyin dictionary: each item a common
// character whose commonest reading is the syllable it drills, with that syllable as its
// note. 声母 (zh ch sh first, then the plain initials), 韵母 (the finals whose key is not
// their own letter first), 零声母 (syllables without an initial), 全部音节 (every syllable
// the scheme spells, the commonest first) and 难记韵母 (only the finals whose key is not
// their letter).

#include "RimeDictionary.h"
#include "core/ime/SpellerAlgebra.h"

#include <string>
#include <utility>
#include <vector>

namespace kelvo::mkime {

struct PlannedDrill {
    std::u16string caption;
    std::vector<std::pair<char16_t, std::string>> items; // character, syllable
};

// A syllable as its initial ("" for none; y and w count as initials, as 双拼 types them)
// and its final.
std::pair<std::string, std::string> splitSyllable(const std::string& syllable);

std::vector<PlannedDrill> schemeDrills(const RimeDictionary& pinyin,
                                       const std::vector<ime::Spelling>& spellings);

// The drills as a drill file (UTF-8), headed by a comment naming `scheme`.
std::string drillFileText(const std::vector<PlannedDrill>& drills, const std::string& scheme);

} // namespace kelvo::mkime
