/*
 * Groups missed single characters by the syllable their code spells. It sums each syllable's
 * misses and sightings and names its most missed characters. It returns the syllables with a miss,
 * ordered by misses and then by error rate, cut to the count asked for.
 */
#include "MissedSyllables.h"

#include <algorithm>

namespace kelvo::history {

std::vector<SyllableMisses>
missedSyllables(const std::vector<ItemStats>& items,
                const std::map<std::u16string, std::u16string>& syllableOfKeys, std::size_t shown) {
    std::map<std::u16string, SyllableMisses> bySyllable;
    std::map<std::u16string, std::vector<std::pair<std::int64_t, char16_t>>> characters;
    for (const ItemStats& s : items) {
        // Only single-character items count; words, and characters whose code syllableOfKeys
        // lacks, are skipped.
        if (s.item.size() != 1) continue;
        const auto found = syllableOfKeys.find(s.code);
        if (found == syllableOfKeys.end()) continue;
        SyllableMisses& m = bySyllable[found->second];
        m.syllable = found->second;
        m.keys = found->first;
        m.missed += s.missed;
        m.seen += s.seen;
        if (s.missed > 0) characters[found->second].emplace_back(s.missed, s.item.front());
    }
    std::vector<SyllableMisses> out;
    for (auto& [syllable, m] : bySyllable) {
        if (m.missed == 0) continue;
        auto& named = characters[syllable];
        // The stable sort keeps the order of `items` among characters with equal misses, so ties
        // follow the order missedItems gave.
        std::stable_sort(named.begin(), named.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (std::size_t i = 0; i < named.size() && i < kCharactersNamed; ++i)
            m.characters += named[i].second;
        out.push_back(std::move(m));
    }
    std::stable_sort(out.begin(), out.end(), [](const SyllableMisses& a, const SyllableMisses& b) {
        if (a.missed != b.missed) return a.missed > b.missed;
        return a.errorRate() > b.errorRate();
    });
    if (out.size() > shown) out.resize(shown);
    return out;
}

} // namespace kelvo::history
