/*
 * Works out the folders the program reads from and the folders it writes speed-test reports to.
 * dataFolders picks a home from the command line or the environment and passes it, with the
 * executable's folder and the learner's folder, to files::findDataFolders. resultFolder and
 * reportFolders build on userDataFolder, which wraps the core path as a QString.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kelvo::platform {

files::DataFolders dataFolders(const QStringList& arguments) {
    QString home;
    // "--home" counts only when a value follows it. A trailing "--home" falls through to
    // KELVO_HOME, and with neither one an empty home is passed on.
    const qsizetype at = arguments.indexOf(QStringLiteral("--home"));
    if (at >= 0 && at + 1 < arguments.size())
        home = QDir(arguments[at + 1]).absolutePath();
    else if (const QString env = qEnvironmentVariable("KELVO_HOME"); !env.isEmpty())
        home = QDir(env).absolutePath();
    return files::findDataFolders(QCoreApplication::applicationDirPath().toStdString(),
                                  home.toStdString(), files::userDataFolder());
}

QString resultFolder(const QString& programFolder, bool installed) {
    // An installed Kelvo writes only in the learner's folders, even as root: the package's
    // folder is the package manager's, and a purge would leave it behind.
    if (installed) return QDir(userDataFolder()).filePath(QStringLiteral("Result"));
    const QDir home(programFolder);
    const QFileInfo result(home.filePath(QStringLiteral("Result")));
    // An existing Result folder must itself be writable. A missing one is accepted when the
    // program folder is writable, since that is where it would be made.
    if (result.isDir() ? result.isWritable() : QFileInfo(programFolder).isWritable())
        return result.filePath();
    return QDir(userDataFolder()).filePath(QStringLiteral("Result"));
}

QStringList reportFolders(const QString& programFolder, bool installed) {
    QStringList folders{resultFolder(programFolder, installed)};
    // The folder reports go to stays first. The program folder's and the learner's Result folders
    // follow, each added once and only if it already exists on disk.
    for (const QString& other : {QDir(programFolder).filePath(QStringLiteral("Result")),
                                 QDir(userDataFolder()).filePath(QStringLiteral("Result"))})
        if (!folders.contains(other) && QFileInfo(other).isDir()) folders << other;
    return folders;
}

QString userDataFolder() {
    return QString::fromStdString(files::userDataFolder().string());
}

} // namespace kelvo::platform
