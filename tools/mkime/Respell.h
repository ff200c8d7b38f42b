#pragma once
// A pinyin dictionary spelt in a scheme's keys (双拼): each entry's syllables become the keys
// the scheme's speller gives them, joined. A character also gets an entry for each other
// spelling the scheme accepts (小鹤's "ad" beside "ai", "jv" beside "ju"), after its own, so
// that whatever a learner's desktop method takes is typed here too; a phrase keeps the
// scheme's own spellings only. An entry with a syllable the scheme does not spell is left out.

#include "RimeDictionary.h"
#include "core/ime/SpellerAlgebra.h"

#include <vector>

namespace kelvo::mkime {

struct Respelt {
    RimeDictionary dict;
    int unspelt = 0;                      // entries left out
    std::vector<ime::Spelling> spellings; // of every syllable of the dictionary
};

Respelt respell(const RimeDictionary& dict, const std::vector<ime::AlgebraRule>& rules);

} // namespace kelvo::mkime
