#pragma once
// The items an exercise asked for, each with how often it came up and how often it
// was typed wrong, in the order they were first met.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvo::exercise {

class Attempts {
public:
    struct Entry {
        std::u16string item;
        std::int32_t seen = 0;
        std::int32_t missed = 0;
    };

    void count(std::u16string_view item, bool right) {
        if (item.empty()) return;
        auto [it, added] = index_.try_emplace(std::u16string(item), entries_.size());
        if (added) entries_.push_back({it->first, 0, 0});
        Entry& e = entries_[it->second];
        ++e.seen;
        if (!right) ++e.missed;
    }
    void clear() {
        index_.clear();
        entries_.clear();
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::unordered_map<std::u16string, std::size_t> index_;
    std::vector<Entry> entries_;
};

} // namespace kelvo::exercise
