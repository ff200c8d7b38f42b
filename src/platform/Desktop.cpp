/*
 * Thin wrappers over Qt and POSIX for what the program asks of the desktop. Only the busy pointer
 * keeps state, in g_busy, so that repeated calls with the same value push at most one override
 * cursor.
 */
#include "Desktop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace kelvo::platform {
namespace {
// Whether an override wait cursor is currently pushed.
bool g_busy = false;
}

// For example, "wayland-egl" with no module gives true, "wayland" with "fcitx" gives false, and
// "xcb" always gives false.
bool desktopMethodUnreachable(const QString& platformName, const QString& imModule) {
    // "wayland" and "wayland-egl"; the text-input protocols are Qt's own "wayland" module.
    return platformName.startsWith(QLatin1String("wayland")) &&
           (imModule.isEmpty() || imModule == QLatin1String("wayland"));
}

bool desktopMethodUnreachable() {
    return desktopMethodUnreachable(QGuiApplication::platformName(),
                                    qEnvironmentVariable("QT_IM_MODULE"));
}

void beep() {
    QApplication::beep();
}

void setBusyPointer(bool busy) {
    if (busy == g_busy) return;
    g_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void openWithDesktop(const QString& fileOrUrl) {
    // Text with "://" or a mailto: prefix is opened as a URL. Anything else is a local path,
    // opened only if it exists.
    if (fileOrUrl.contains(QLatin1String("://")) ||
        fileOrUrl.startsWith(QLatin1String("mailto:"))) {
        QDesktopServices::openUrl(QUrl(fileOrUrl));
        return;
    }
    if (QFileInfo::exists(fileOrUrl)) QDesktopServices::openUrl(QUrl::fromLocalFile(fileOrUrl));
}

QString loginName() {
    // The effective user's account name; when there is no entry, the USER variable, which is empty
    // when it is unset.
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

void endProgram() {
    QCoreApplication::exit(0);
}

} // namespace kelvo::platform
