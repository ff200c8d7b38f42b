#include "Advice.h"

#include <algorithm>
#include <climits>

namespace kelvo::results {

void mergeAdvice(std::vector<Advice>& into, const std::vector<Advice>& more) {
    for (const Advice& advice : more) {
        const auto same = std::find_if(into.begin(), into.end(), [&](const Advice& a) {
            return a.item == advice.item && a.typedKeys == advice.typedKeys;
        });
        if (same != into.end())
            same->times = static_cast<int>(
                std::min<long long>(static_cast<long long>(same->times) + advice.times, INT32_MAX));
        else
            into.push_back(advice);
    }
    std::stable_sort(into.begin(), into.end(),
                     [](const Advice& a, const Advice& b) { return a.saved() > b.saved(); });
}

} // namespace kelvo::results
