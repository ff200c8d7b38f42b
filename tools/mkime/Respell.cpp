/*
 * Rewrites a pinyin dictionary's codes in a double-pinyin scheme's keys, using the spellings
 * ime::spell derives from the scheme's rules for every syllable the dictionary uses. Entries whose
 * syllables cannot all be spelt are counted and dropped.
 */
#include "Respell.h"

#include <map>
#include <set>

namespace kelvo::mkime {

Respelt respell(const RimeDictionary& dict, const std::vector<ime::AlgebraRule>& rules) {
    std::set<std::string> syllables;
    for (const RimeEntry& e : dict.entries)
        syllables.insert(e.syllables.begin(), e.syllables.end());
    // Each syllable's own spelling, then the others the scheme accepts.
    std::map<std::string, std::vector<std::string>> spellings;
    Respelt out;
    out.spellings = ime::spell(rules, {syllables.begin(), syllables.end()});
    for (const ime::Spelling& s : out.spellings) {
        // Abbreviated spellings are never used; a non-derived spelling goes to the front and
        // derived ones after it, so front() is the scheme's own spelling whenever one exists, and
        // otherwise the first derived one.
        if (s.abbreviated) continue;
        std::vector<std::string>& keys = spellings[s.syllable];
        if (s.derived)
            keys.push_back(s.keys);
        else
            keys.insert(keys.begin(), s.keys);
    }
    out.dict.name = dict.name;
    out.dict.skippedLines = dict.skippedLines;
    for (const RimeEntry& e : dict.entries) {
        RimeEntry spelt = e;
        spelt.code.clear();
        // An entry with no syllables also counts as unspelt.
        bool spellable = !e.syllables.empty();
        for (const std::string& syllable : e.syllables) {
            const auto found = spellings.find(syllable);
            if (found == spellings.end()) {
                spellable = false;
                break;
            }
            spelt.code += found->second.front();
        }
        if (!spellable) {
            ++out.unspelt;
            continue;
        }
        out.dict.entries.push_back(spelt);
        // Only one-syllable entries get a copy per further spelling, keeping text, weight and
        // line; a phrase keeps only its joined front spellings.
        if (e.syllables.size() != 1) continue;
        const std::vector<std::string>& others = spellings.at(e.syllables.front());
        for (std::size_t i = 1; i < others.size(); ++i) {
            RimeEntry other = spelt;
            other.code = others[i];
            out.dict.entries.push_back(std::move(other));
        }
    }
    return out;
}

} // namespace kelvo::mkime
