#pragma once
// The program folder holds IME/, KeyBoard/, Samples/, Result/ and the help file:
// "--home DIR" on the command line, else $KELVO_HOME, else the executable's folder;
// an installed program reads the learner's folder and the shared one (see DataFolders).

#include "core/files/DataFolders.h"

#include <QString>
#include <QStringList>

namespace kelvo::platform {

files::DataFolders dataFolders(const QStringList& arguments);

// Where the program writes the reports of speed tests: "Result" in the program folder
// when that folder can be written to and is not an installed program's, else in the
// learner's own data folder (~/.local/share/KelvoType/Result).
QString resultFolder(const QString& programFolder, bool installed = false);
// Every folder reports may be in: the program folder's Result/ and the learner's own,
// the one reports go to first.
QStringList reportFolders(const QString& programFolder, bool installed = false);

// The learner's own data folder (~/.local/share/KelvoType), where the learning history
// is kept whatever the program folder, and an installed program's learner's files.
QString userDataFolder();

} // namespace kelvo::platform
