#pragma once
// The settings store as an INI file (group "Set"), per user by default
// (~/.config/KelvoType/KelvoType.ini). Written with a save-and-rename, so a crash
// during the write leaves the previous file whole.

#include "core/settings/SettingsStore.h"

#include <QString>
#include <memory>

class QSettings;

namespace kelvo::platform {

class IniSettingsStore : public settings::KeyValueStore {
public:
    // The per-user file of application "KelvoType".
    IniSettingsStore();
    explicit IniSettingsStore(const QString& path);
    ~IniSettingsStore() override;

    std::optional<std::string> value(std::string_view key) const override;
    void setValue(std::string_view key, std::string_view text) override;
    // Writes what was set; false when the file could not be written.
    bool flush();
    QString path() const;
    // Whether the file can be written where it is (or created there).
    bool writable() const;

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace kelvo::platform
