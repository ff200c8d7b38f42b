#pragma once
// Reading and writing the settings store: named text values in one section.
// The store itself (a per-user file) is the platform's; this is the key table,
// the defaults, the text forms and the order of the writes.

#include "Settings.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvo::settings {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    // The text stored under `key` (UTF-8), nothing when absent.
    virtual std::optional<std::string> value(std::string_view key) const = 0;
    virtual void setValue(std::string_view key, std::string_view text) = 0;
};

// Every key with its default; a value that does not convert to its key's type
// falls back to the default too.
StoredSettings readSettings(const KeyValueStore& store);

// Writes the keys in the order the program has always written them.
void writeSettings(const SavedSettings& settings, KeyValueStore& store);

// The keys read or written: a settings file keeps only these.
bool isSettingKey(std::string_view key);

// Text forms: "True"/"False", signed decimals, shortest single-precision decimals.
std::string booleanText(bool value);
std::string singleText(float value);

} // namespace kelvo::settings
