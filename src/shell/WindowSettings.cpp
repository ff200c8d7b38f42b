#include "WindowSettings.h"

#include "DisplayCommands.h"
#include "MainMenu.h"
#include "core/ime/IMEDriver.h"
#include "core/ime/InternalInput.h"
#include "core/settings/SettingsStore.h"
#include "core/window/WindowLayout.h"
#include "platform/Twips.h"

#include <QAction>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <filesystem>

namespace kelvo::shell {

WindowSettings::WindowSettings(QMainWindow& window, MainMenu& menu, DisplayCommands& display,
                               ime::IMEDriver& engine, ime::InternalInput& input,
                               settings::SharedSettings& shared, settings::KeyValueStore& store)
    : window_(window), menu_(menu), display_(display), engine_(engine), input_(input),
      shared_(shared), store_(store) {}

void WindowSettings::ReadWriteReg(int mode) {
    if (mode == 0)
        load();
    else
        save();
}

void WindowSettings::load() {
    const settings::StoredSettings s = settings::readSettings(store_);
    if (!s.WinMnuShow0) display_.MnuShowClick(0);
    if (!s.WinMnuShow1) display_.MnuShowClick(1);
    if (s.WinMnuShow2) display_.MnuShowClick(2);
    if (!window_.isMinimized() && !window_.isMaximized()) {
        // Within the screen's room, whatever the store holds.
        QRect room;
        if (QScreen* screen =
                window_.screen() ? window_.screen() : QGuiApplication::primaryScreen())
            room = screen->availableGeometry();
        const window::WindowSize size = window::fitStoredSize(
            s.WinWidth, s.WinHeight, static_cast<int>(platform::toTwips(room.width())),
            static_cast<int>(platform::toTwips(room.height())));
        window_.resize(window_.width(), platform::toPixels(size.height));
        window_.resize(platform::toPixels(size.width), window_.height());
    }
    switch (s.WinWindowState) {
    case 1: window_.setWindowState(Qt::WindowMinimized); break;
    case 2: window_.setWindowState(Qt::WindowMaximized); break;
    default: window_.setWindowState(Qt::WindowNoState); break;
    }
    engine_.IMEFileIndex = s.IMEFileIndex;
    // The method's file name, when stored and still there, wins over its index: adding
    // or removing a method moves the index.
    for (int i = 0; i <= engine_.IMECount() && !s.IMEFileName.empty(); ++i)
        if (std::filesystem::path(engine_.PrIMEFile(i)).filename() == s.IMEFileName) {
            engine_.IMEFileIndex = i;
            break;
        }
    if (engine_.IMEFileIndex < 0 || engine_.IMEFileIndex > engine_.IMECount())
        engine_.IMEFileIndex = 0;
    ShpHelpBColor = s.ShpHelpBColor;
    shared_.FontStyles = s.shared.FontStyles;
    engine_.CodesNum = s.CodeNum;
    engine_.WordNum = s.WordNum;
    shared_.BackColors = s.shared.BackColors;
    shared_.ErrOptions = s.shared.ErrOptions;
    shared_.CodeMarks = s.shared.CodeMarks;
    menu_.MnuCodeMarks->setChecked(shared_.CodeMarks);
    input_.setChinesePunctuation(s.ChinesePunct);
}

void WindowSettings::save() {
    settings::SavedSettings s;
    const bool minimised = window_.isMinimized();
    const bool maximised = window_.isMaximized();
    s.windowNormal = !minimised && !maximised;
    s.WinHeight = static_cast<float>(platform::toTwips(window_.height()));
    s.WinWidth = static_cast<float>(platform::toTwips(window_.width()));
    s.WinWindowState = static_cast<std::int16_t>(minimised ? 1 : maximised ? 2 : 0);
    s.WinMnuShow1 = menu_.MnuShow[1]->isChecked();
    s.WinMnuShow2 = menu_.MnuShow[2]->isChecked();
    s.ShpHelpBColor = ShpHelpBColor;
    s.LblHelpNFColor = 0;
    s.CodeNum = engine_.CodesNum;
    s.WordNum = engine_.WordNum;
    s.IMEFileIndex = engine_.IMEFileIndex;
    if (engine_.IMEFileIndex >= 0 && engine_.IMEFileIndex <= engine_.IMECount())
        s.IMEFileName = std::filesystem::path(engine_.PrIMEFile(engine_.IMEFileIndex)).filename();
    s.ChinesePunct = input_.chinesePunctuation();
    s.shared = shared_;
    settings::writeSettings(s, store_);
}

} // namespace kelvo::shell
