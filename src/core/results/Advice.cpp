#include "Advice.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

namespace kelvo::results {

void mergeAdvice(std::vector<Advice>& into, const std::vector<Advice>& more) {
    // Found by item and keys through an index: a long history holds tens of thousands of
    // pairs, which a search through the list would compare with each other.
    std::unordered_map<std::u16string, std::size_t> at;
    at.reserve(into.size() + more.size());
    const auto keyOf = [](const Advice& a) { return a.item + u'\0' + a.typedKeys; };
    for (std::size_t i = 0; i < into.size(); ++i)
        at.emplace(keyOf(into[i]), i);
    for (const Advice& advice : more) {
        const auto [found, added] = at.emplace(keyOf(advice), into.size());
        if (added) {
            into.push_back(advice);
            continue;
        }
        Advice& same = into[found->second];
        same.times = static_cast<int>(
            std::min<long long>(static_cast<long long>(same.times) + advice.times, INT32_MAX));
    }
    std::stable_sort(into.begin(), into.end(),
                     [](const Advice& a, const Advice& b) { return a.saved() > b.saved(); });
}

} // namespace kelvo::results
