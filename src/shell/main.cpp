// Kelvo: Chinese typing tutor.
#include "AppIcon.h"
#include "FrmMain.h"
#include "core/ime/IMEDriver.h"
#include "platform/Desktop.h"
#include "platform/Fonts.h"
#include "platform/IniSettingsStore.h"
#include "platform/ProgramFolder.h"
#include "platform/Translations.h"
#include "platform/UserPrompts.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    using namespace kelvo;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvo"));
    platform::installFontSubstitutions();
    platform::installChineseTranslations();
    QApplication::setWindowIcon(shell::appIcon());

    const QString home = platform::programFolder(QApplication::arguments());
    ime::IMEDriver MainIME(home.toStdString(), [](bool busy) { platform::setBusyPointer(busy); });

    platform::IniSettingsStore store;
    platform::DialogPrompts prompts;
    shell::Services services{home, prompts, store};
    services.flushStore = [&store] { return store.flush(); };
    services.endProgram = [] { platform::endProgramNow(); };
    services.storePath = store.path();
    services.storeWritable = [&store] { return store.writable(); };
    shell::FrmMain FrmMain(MainIME, services);
    FrmMain.Load();
    if (QScreen* screen = QApplication::primaryScreen())
        FrmMain.move(screen->availableGeometry().center() - FrmMain.rect().center());
    FrmMain.show();
    return QApplication::exec();
}
