// Kelvo: Chinese typing tutor.
#include "AppIcon.h"
#include "FrmMain.h"
#include "core/ime/IMEDriver.h"
#include "platform/Desktop.h"
#include "platform/Fonts.h"
#include "platform/IniSettingsStore.h"
#include "platform/ProgramFolder.h"
#include "platform/StartupTrace.h"
#include "platform/TerminationSignals.h"
#include "platform/Translations.h"
#include "platform/UserPrompts.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>

int main(int argc, char** argv) {
    using namespace kelvo;
    platform::traceStartup("main");
    QApplication app(argc, argv);
    platform::traceStartup("application");
    QApplication::setApplicationName(QStringLiteral("Kelvo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("net.kelvo.Kelvo"));
    platform::installFontSubstitutions();
    platform::installChineseTranslations();
    platform::traceStartup("fonts, translations");

    const files::DataFolders folders = platform::dataFolders(QApplication::arguments());
    const QString home = QString::fromStdString(folders.program.string());
    ime::IMEDriver MainIME(folders.search, [](bool busy) { platform::setBusyPointer(busy); });
    platform::traceStartup("input-method catalogue");

    platform::IniSettingsStore store;
    platform::DialogPrompts prompts;
    shell::Services services{home, prompts, store};
    services.flushStore = [&store] { return store.flush(); };
    services.endProgram = [] { platform::endProgram(); };
    services.storePath = store.path();
    services.storeWritable = [&store] { return store.writable(); };
    services.storeReadProblem = [&store] { return store.readProblem(); };
    services.historyFile = QDir(platform::userDataFolder()).filePath(QStringLiteral("history.sqlite"));
    services.dataFolders = folders.search;
    shell::FrmMain FrmMain(MainIME, services);
    platform::traceStartup("window made");
    FrmMain.Load();
    platform::traceStartup("window loaded");
    if (QScreen* screen = QApplication::primaryScreen())
        FrmMain.move(screen->availableGeometry().center() - FrmMain.rect().center());
    FrmMain.show();
    platform::traceStartup("window shown");
    // The end of the desktop session closes the window as the learner would.
    platform::closeOnTerminationSignals([&FrmMain] { FrmMain.close(); });
    // What the window need not wait for: the icon, drawn rather than shipped.
    QTimer::singleShot(0, [] { QApplication::setWindowIcon(shell::appIcon()); });
    return QApplication::exec();
}
