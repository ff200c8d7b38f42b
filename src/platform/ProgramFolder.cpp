#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace kelvo::platform {

QString programFolder(const QStringList& arguments) {
    const qsizetype at = arguments.indexOf(QStringLiteral("--home"));
    if (at >= 0 && at + 1 < arguments.size()) return QDir(arguments[at + 1]).absolutePath();
    const QString env = qEnvironmentVariable("KELVO_HOME");
    if (!env.isEmpty()) return QDir(env).absolutePath();
    return QCoreApplication::applicationDirPath();
}

} // namespace kelvo::platform
