// Kelvo: Chinese typing tutor.
#include "CommandLine.h"
#include "FrmMain.h"
#include "core/ime/IMEDriver.h"
#include "platform/AppIcon.h"
#include "platform/Desktop.h"
#include "platform/Fonts.h"
#include "platform/IniSettingsStore.h"
#include "platform/ProgramFolder.h"
#include "platform/SessionBus.h"
#include "platform/SingleInstance.h"
#include "platform/StartupTrace.h"
#include "platform/TerminationSignals.h"
#include "platform/Translations.h"
#include "platform/UserPrompts.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <algorithm>
#include <iostream>
#include <optional>

int main(int argc, char** argv) {
    using namespace kelvo;
    // From the first moment: the end of the session closes Kelvo as the learner would,
    // once its window is up.
    platform::catchTerminationSignals();
    if (const std::optional<int> answered =
            shell::answerCommandLine(argc, argv, std::cout, std::cerr))
        return *answered;
    platform::refuseBusAutolaunch();
    platform::traceStartup("main");
    const platform::FontConfigurationWarmup fontConfiguration;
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

    // A test build runs an exercise's seconds faster when asked (a speed test's minute in
    // seconds end to end); a build for learners has no such hook.
    int clockSpeed = 1;
#ifdef KELVO_TEST_HOOKS
    clockSpeed = std::max(1, qEnvironmentVariableIntValue("KELVO_TEST_CLOCK_SPEED"));
#endif
    const exercise::SystemClock clock(clockSpeed);

    platform::IniSettingsStore store;
    // A second start on the same settings brings the first forward and ends.
    platform::SingleInstance instance(store.path());
    if (!instance.isFirst()) return 0;
    platform::DialogPrompts prompts;
    shell::Services services{home, prompts, store};
    services.flushStore = [&store] { return store.flush(); };
    services.storeWriteError = [&store] { return store.lastWriteError(); };
    services.endProgram = [] { platform::endProgram(); };
    services.storePath = store.path();
    services.installed = folders.installed;
    services.storeWritable = [&store] { return store.writable(); };
    services.storeReadProblem = [&store] { return store.readProblem(); };
    services.historyFile =
        QDir(platform::userDataFolder()).filePath(QStringLiteral("history.sqlite"));
    services.dataFolders = folders.search;
    services.clock = &clock;
    shell::FrmMain FrmMain(MainIME, services);
    platform::traceStartup("window made");
    FrmMain.Load();
    platform::traceStartup("window loaded");
    if (QScreen* screen = QApplication::primaryScreen())
        FrmMain.move(screen->availableGeometry().center() - FrmMain.rect().center());
    FrmMain.show();
    platform::traceStartup("window shown");
    QObject::connect(&instance, &platform::SingleInstance::comeForward, &FrmMain, [&FrmMain] {
        if (FrmMain.isMinimized()) FrmMain.showNormal();
        FrmMain.raise();
        FrmMain.activateWindow();
    });
    // The end of the desktop session closes the window as the learner would.
    platform::closeOnTerminationSignals([&FrmMain] { FrmMain.close(); });
    // What the window need not wait for: the icon, drawn rather than shipped.
    FrmMain.afterFirstPaint([] { QApplication::setWindowIcon(platform::appIcon()); });
    return QApplication::exec();
}
