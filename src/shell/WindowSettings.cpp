#include "WindowSettings.h"

#include "DisplayCommands.h"
#include "MainMenu.h"
#include "core/ime/IMEDriver.h"
#include "core/settings/SettingsStore.h"
#include "platform/Twips.h"

#include <QAction>
#include <QMainWindow>

namespace kelvo::shell {

WindowSettings::WindowSettings(QMainWindow& window, MainMenu& menu, DisplayCommands& display,
                               ime::IMEDriver& engine, settings::SharedSettings& shared,
                               settings::KeyValueStore& store)
    : window_(window), menu_(menu), display_(display), engine_(engine), shared_(shared),
      store_(store) {}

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
        window_.resize(window_.width(), platform::toPixels(s.WinHeight));
        window_.resize(platform::toPixels(s.WinWidth), window_.height());
    }
    switch (s.WinWindowState) {
    case 1: window_.setWindowState(Qt::WindowMinimized); break;
    case 2: window_.setWindowState(Qt::WindowMaximized); break;
    default: window_.setWindowState(Qt::WindowNoState); break;
    }
    engine_.IMEFileIndex = s.IMEFileIndex;
    if (engine_.IMEFileIndex < 0 || engine_.IMEFileIndex > engine_.IMECount())
        engine_.IMEFileIndex = 0;
    ShpHelpBColor = s.ShpHelpBColor;
    shared_.FontStyles = s.shared.FontStyles;
    engine_.CodesNum = s.CodeNum;
    engine_.WordNum = s.WordNum;
    shared_.BackColors = s.shared.BackColors;
    shared_.ErrOptions = s.shared.ErrOptions;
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
    s.shared = shared_;
    settings::writeSettings(s, store_);
}

} // namespace kelvo::shell
