/*
 * Collects per-text hesitation gaps from one keystroke log, merges such lists across exercises,
 * and ranks the merged list. hesitationsIn builds a list, addHesitations folds lists together by
 * text, and slowest filters, sorts and cuts the result.
 */
#include "Hesitations.h"

#include <algorithm>
#include <map>

namespace kelvo::exercise {

std::vector<Hesitation> hesitationsIn(const KeystrokeLog& log) {
    std::vector<Hesitation> out;
    std::map<std::u16string, std::size_t> at; // text -> its place in `out`
    const std::vector<LoggedKey>& keys = log.keys();
    for (const LoggedCommit& c : log.commits()) {
        // A first key at index 0 has no key before it, and one at or past the end of the key list
        // cannot be timed.
        if (c.keyCount <= 0 || c.firstKey == 0 || c.firstKey >= keys.size()) continue;
        if (c.commit.text.empty()) continue;
        const std::int64_t gap = keys[c.firstKey].millis - keys[c.firstKey - 1].millis;
        if (gap < 0 || gap > kLongestHesitationMillis) continue;
        // The map finds a text's entry in `out` without searching, while `out` keeps first-met
        // order. The code is overwritten each time, so the last commit's code is kept.
        auto [it, added] = at.emplace(c.commit.text, out.size());
        if (added) out.push_back({c.commit.text, {}, 0, 0});
        Hesitation& h = out[it->second];
        h.code = c.commit.code;
        ++h.count;
        h.totalMillis += gap;
    }
    return out;
}

void addHesitations(std::vector<Hesitation>& into, const std::vector<Hesitation>& more) {
    for (const Hesitation& m : more) {
        auto it = std::find_if(into.begin(), into.end(),
                               [&m](const Hesitation& h) { return h.text == m.text; });
        if (it == into.end()) {
            into.push_back(m);
            continue;
        }
        it->code = m.code;
        it->count += m.count;
        it->totalMillis += m.totalMillis;
    }
}

std::vector<Hesitation> slowest(std::vector<Hesitation> all, std::size_t most, int leastCount) {
    std::erase_if(all, [leastCount](const Hesitation& h) { return h.count < leastCount; });
    std::sort(all.begin(), all.end(), [](const Hesitation& a, const Hesitation& b) {
        // meanMillis divides integers, so totals of 2500 and 2501 over 2 commits both give 1250,
        // and the two fall through to the count tie-break.
        if (a.meanMillis() != b.meanMillis()) return a.meanMillis() > b.meanMillis();
        if (a.count != b.count) return a.count > b.count;
        return a.text < b.text;
    });
    if (all.size() > most) all.resize(most);
    return all;
}

} // namespace kelvo::exercise
