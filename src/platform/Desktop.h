#pragma once
// What the program asks of the desktop: the beep, the busy pointer, opening a file
// or link, the login name, and ending the program at once.

#include <QString>

namespace kelvo::platform {

void beep();

// Balanced busy pointer: setting busy twice needs one reset.
void setBusyPointer(bool busy);

// Opens a file or a link with the desktop's handler; nothing happens for a
// missing file.
void openWithDesktop(const QString& fileOrUrl);

QString loginName();

// Whether the desktop's input method cannot reach the window: on Wayland, Qt 6.4 speaks
// only the older text-input protocols (GNOME offers only the newest), so the desktop's
// method types into Qt programs through an input-method module (QT_IM_MODULE=fcitx or
// ibus) alone. The second form decides from a platform name and a module name.
bool desktopMethodUnreachable();
bool desktopMethodUnreachable(const QString& platformName, const QString& imModule);

// Ends the program in order: every event loop (open dialogs' too) ends, and the
// program's objects are destroyed as main returns (the history closed among them).
void endProgram();

} // namespace kelvo::platform
