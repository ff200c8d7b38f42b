#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kelvo::platform {

QString programFolder(const QStringList& arguments) {
    const qsizetype at = arguments.indexOf(QStringLiteral("--home"));
    if (at >= 0 && at + 1 < arguments.size()) return QDir(arguments[at + 1]).absolutePath();
    const QString env = qEnvironmentVariable("KELVO_HOME");
    if (!env.isEmpty()) return QDir(env).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString resultFolder(const QString& programFolder) {
    const QDir home(programFolder);
    const QFileInfo result(home.filePath(QStringLiteral("Result")));
    if (result.isDir() ? result.isWritable() : QFileInfo(programFolder).isWritable())
        return result.filePath();
    return QDir(userDataFolder()).filePath(QStringLiteral("Result"));
}

QString userDataFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("KelvoType"));
}

} // namespace kelvo::platform
