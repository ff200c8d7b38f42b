#pragma once
// The settings store as an INI file (section "Set"), per user by default
// (~/.config/KelvoType/KelvoType.ini). Read like any outside file (only a regular file
// of a sane size, and of it only the keys Kelvo knows); written whole or not at all,
// through a link to where the learner keeps it, never over a device, pipe or folder.

#include "core/settings/IniFile.h"
#include "core/settings/SettingsStore.h"

#include <QString>

namespace kelvo::platform {

class IniSettingsStore : public settings::KeyValueStore {
public:
    // The per-user file of application "KelvoType".
    IniSettingsStore();
    explicit IniSettingsStore(const QString& path);

    std::optional<std::string> value(std::string_view key) const override;
    void setValue(std::string_view key, std::string_view text) override;
    // Writes what was set; false when the file could not be written.
    bool flush();
    // Why the last flush failed (an errno, or files::kNotARegularFile); 0 after a success.
    int lastWriteError() const { return writeError_; }
    QString path() const { return path_; }
    // Whether the file can be written where it is (or made there).
    bool writable() const;
    // Why the file was not read (the defaults are used), for the learner; empty when
    // it was read or is not there yet.
    QString readProblem() const { return readProblem_; }

    static constexpr std::size_t kMaxBytes = 64 * 1024 * 1024;

private:
    QString path_;
    settings::IniFile file_;
    QString readProblem_;
    int writeError_ = 0;
};

} // namespace kelvo::platform
