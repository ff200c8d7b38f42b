#pragma once
// 编码建议: an item typed with more keys than its shortest way, as the exercise and the
// learning history keep it.

#include <string>
#include <vector>

namespace kelvo::results {

struct Advice {
    std::u16string item;
    std::u16string typedKeys; // how it was typed (_ for Space, > a page, + between commits)
    int typedCount = 0;       // keys it took each time
    std::u16string shortestKeys;
    std::u16string shortestCode;
    std::u16string kind; // what the short way is: 一级简码, 词组, ...
    int times = 0;       // how often it was typed that way
    long long saved() const {
        return (typedCount - static_cast<long long>(shortestKeys.size())) * times;
    }
    bool operator==(const Advice&) const = default;
};

// The same advice of several exercises taken together, most keys saved first.
void mergeAdvice(std::vector<Advice>& into, const std::vector<Advice>& more);

} // namespace kelvo::results
