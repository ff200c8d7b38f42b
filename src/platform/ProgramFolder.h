#pragma once
// The program folder holds IME/, KeyBoard/, Samples/, Result/ and the help file:
// "--home DIR" on the command line, else $KELVO_HOME, else the executable's folder.

#include <QString>
#include <QStringList>

namespace kelvo::platform {

QString programFolder(const QStringList& arguments);

} // namespace kelvo::platform
