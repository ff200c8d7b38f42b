#pragma once
// A settings store in memory that remembers the order of the writes.

#include "core/settings/SettingsStore.h"

#include <map>
#include <vector>

namespace kelvo::testing {

class MemoryStore : public settings::KeyValueStore {
public:
    std::optional<std::string> value(std::string_view key) const override {
        auto it = values.find(std::string(key));
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void setValue(std::string_view key, std::string_view text) override {
        values[std::string(key)] = std::string(text);
        order.emplace_back(key);
    }
    std::map<std::string, std::string> values;
    std::vector<std::string> order;
};

} // namespace kelvo::testing
