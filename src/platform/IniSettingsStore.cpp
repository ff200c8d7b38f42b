#include "IniSettingsStore.h"

#include "core/files/AtomicWrite.h"
#include "core/files/FileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <unistd.h>

namespace kelvo::platform {

IniSettingsStore::IniSettingsStore()
    : IniSettingsStore(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                           .filePath(QStringLiteral("KelvoType/KelvoType.ini"))) {}

IniSettingsStore::IniSettingsStore(const QString& path) : path_(path) {
    // A pipe, a device or a huge file is not waited for nor read: the defaults stand.
    const files::FileBytes read = files::readFileBytes(path.toStdString(), kMaxBytes);
    switch (read.error) {
    case files::ReadError::None:
        file_ = settings::IniFile::parse(read.bytes, settings::isSettingKey);
        break;
    case files::ReadError::Missing: break;
    case files::ReadError::NotAFile:
        readProblem_ = QStringLiteral("它不是普通文件（可能是管道、设备或文件夹）");
        break;
    case files::ReadError::TooLarge: readProblem_ = QStringLiteral("它大于 64 MiB"); break;
    case files::ReadError::Unreadable:
        readProblem_ = QStringLiteral("无法读取它，请检查文件的权限");
        break;
    }
}

std::optional<std::string> IniSettingsStore::value(std::string_view key) const {
    return file_.value(key);
}

void IniSettingsStore::setValue(std::string_view key, std::string_view text) {
    file_.setValue(key, text);
}

bool IniSettingsStore::flush() {
    const std::filesystem::path path = path_.toStdString();
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // Never a file the next start would refuse as too large: the other sections go then.
    std::string text = file_.text();
    if (text.size() > kMaxBytes) text = file_.textOfSetOnly();
    const files::WriteResult written = files::writeFileAtomically(path, text);
    writeError_ = written.ok ? 0 : written.error;
    return written.ok;
}

bool IniSettingsStore::writable() const {
    const QFileInfo file(path_);
    if (file.exists()) {
        // Through a link: what it leads to must be a regular file that may be written,
        // in a folder where the new file can be made beside it.
        const QFileInfo target(file.canonicalFilePath());
        return target.isFile() && target.isWritable() &&
               ::access(QFile::encodeName(target.absolutePath()).constData(), W_OK) == 0;
    }
    // Not there yet: what exists nearest above must be a folder that takes new files.
    QFileInfo above(file.absolutePath());
    while (!above.exists() && !above.isRoot())
        above = QFileInfo(above.absolutePath());
    return above.isDir() &&
           ::access(QFile::encodeName(above.absoluteFilePath()).constData(), W_OK) == 0;
}

} // namespace kelvo::platform
