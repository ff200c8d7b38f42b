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

// Ends the program in order: every event loop (open dialogs' too) ends, and the
// program's objects are destroyed as main returns (the history closed among them).
void endProgram();

} // namespace kelvo::platform
