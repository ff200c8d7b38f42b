/*
 * Carries the learner's settings between the store, the window and its parts. follow ties the two
 * directions together: a listener copies each new settings value into the engine's list lengths,
 * the menu ticks and the keyboard pane, and the menu actions and status bar write the learner's
 * switches back through settings_.change. load reads the store once, resolves which method to use,
 * replaces the learner settings and puts size, state, display items and punctuation on the window.
 * save does the reverse at close, adding the window's placement to what the learner settings give
 * to be written.
 */
#include "WindowSettings.h"

#include "DisplayCommands.h"
#include "MainMenu.h"
#include "core/ime/IMEDriver.h"
#include "core/ime/InternalInput.h"
#include "core/settings/Looks.h"
#include "core/settings/SettingsStore.h"
#include "core/window/WindowLayout.h"
#include "ime/ImeStatusBar.h"
#include "keyboard/KeyboardPane.h"
#include "platform/Twips.h"

#include <QAction>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <filesystem>

namespace kelvo::shell {

WindowSettings::WindowSettings(QMainWindow& window, DisplayCommands& display,
                               ime::IMEDriver& engine, ime::InternalInput& input,
                               settings::LearnerSettings& settings, settings::KeyValueStore& store)
    : window_(window), display_(display), engine_(engine), input_(input), settings_(settings),
      store_(store) {}

void WindowSettings::follow(MainMenu& menu, imeui::ImeStatusBar& bar,
                            keyboard::KeyboardPane& keyboard) {
    // Each time it runs, the listener gets the whole settings value, so every tick and the
    // keyboard are set again from it, not only the part that changed.
    settings_.listen([this, &menu, &keyboard](const settings::StoredSettings& now) {
        // The engine draws practice lists of these lengths.
        engine_.CodesNum = now.CodeNum;
        engine_.WordNum = now.WordNum;
        menu.MnuCodeMarks->setChecked(now.shared.CodeMarks);
        menu.MnuItemNotes->setChecked(now.shared.ItemNotes);
        menu.MnuFingerZones->setChecked(now.FingerZones);
        // The stored LookChosen goes through lookChoiceOf before it indexes MnuLookItem; only the
        // chosen item is checked here.
        menu.MnuLookItem[static_cast<std::size_t>(settings::lookChoiceOf(now.LookChosen))]
            ->setChecked(true);
        keyboard.setFingerZones(now.FingerZones);
        keyboard.setLook(now.shared.look);
    });
    // Passing the bar as the context object ends these connections when the bar is destroyed.
    QObject::connect(menu.MnuCodeMarks, &QAction::toggled, &bar, [this](bool on) {
        settings_.change([on](settings::StoredSettings& s) { s.shared.CodeMarks = on; });
    });
    QObject::connect(menu.MnuItemNotes, &QAction::toggled, &bar, [this](bool on) {
        settings_.change([on](settings::StoredSettings& s) { s.shared.ItemNotes = on; });
    });
    QObject::connect(menu.MnuFingerZones, &QAction::toggled, &bar, [this](bool on) {
        settings_.change([on](settings::StoredSettings& s) { s.FingerZones = on; });
    });
    // i is captured by value, so each look item writes its own position as LookChosen; for
    // example, the third item stores 2.
    for (std::size_t i = 0; i < menu.MnuLookItem.size(); ++i)
        QObject::connect(menu.MnuLookItem[i], &QAction::triggered, &bar, [this, i] {
            settings_.change(
                [i](settings::StoredSettings& s) { s.LookChosen = static_cast<std::int32_t>(i); });
        });
    QObject::connect(&bar, &imeui::ImeStatusBar::punctuationSwitched, &bar, [this](bool chinese) {
        settings_.change([chinese](settings::StoredSettings& s) { s.ChinesePunct = chinese; });
    });
}

// Only these two indices are recorded. Any other index, such as item 0, calls change with nothing
// altered.
void WindowSettings::recordTick(int index, bool ticked) {
    settings_.change([index, ticked](settings::StoredSettings& s) {
        if (index == ProgressPaneItem) s.WinMnuShow1 = ticked;
        if (index == AlwaysOnTopItem) s.WinMnuShow2 = ticked;
    });
}

// The file name is kept beside the index so that load can find the method again after the
// catalogue's order has changed.
void WindowSettings::recordMethod(int index) {
    settings_.change([this, index](settings::StoredSettings& s) {
        s.IMEFileIndex = index;
        s.IMEFileName = std::filesystem::path(engine_.PrIMEFile(index)).filename();
    });
}

void WindowSettings::ReadWriteReg(int mode) {
    if (mode == 0)
        load();
    else
        save();
}

void WindowSettings::load() {
    const settings::StoredSettings s = settings::readSettings(store_);
    // The method's file name, when stored and still there, wins over its index: adding
    // or removing a method moves the index.
    int method = s.IMEFileIndex;
    for (int i = 0; i <= engine_.IMECount() && !s.IMEFileName.empty(); ++i)
        if (std::filesystem::path(engine_.PrIMEFile(i)).filename() == s.IMEFileName) {
            method = i;
            break;
        }
    // A stored index outside the catalogue falls back to the first method.
    if (method < 0 || method > engine_.IMECount()) method = 0;
    engine_.IMEFileIndex = method;
    // The stored settings replace the learner settings whole, but with the resolved index and the
    // current file name for that index.
    settings_.change([this, &s, method](settings::StoredSettings& now) {
        now = s;
        now.IMEFileIndex = method;
        if (method <= engine_.IMECount())
            now.IMEFileName = std::filesystem::path(engine_.PrIMEFile(method)).filename();
    });
    if (!s.WinMnuShow0) display_.MnuShowClick(0);
    if (!s.WinMnuShow1) display_.MnuShowClick(1);
    if (s.WinMnuShow2) display_.MnuShowClick(2);
    // Size is only restored while the window is in its normal state.
    if (!window_.isMinimized() && !window_.isMaximized()) {
        // Within the screen's room, whatever the store holds.
        QRect room;
        if (QScreen* screen =
                window_.screen() ? window_.screen() : QGuiApplication::primaryScreen())
            room = screen->availableGeometry();
        // The stored size is in twips, so the screen's room is converted to twips before fitting,
        // and the result goes back to pixels.
        const window::WindowSize size = window::fitStoredSize(
            s.WinWidth, s.WinHeight, static_cast<int>(platform::toTwips(room.width())),
            static_cast<int>(platform::toTwips(room.height())));
        window_.resize(window_.width(), platform::toPixels(size.height));
        window_.resize(platform::toPixels(size.width), window_.height());
    }
    // These codes match the ones save writes: 1 for minimised, 2 for maximised, anything else for
    // normal.
    switch (s.WinWindowState) {
    case 1: window_.setWindowState(Qt::WindowMinimized); break;
    case 2: window_.setWindowState(Qt::WindowMaximized); break;
    default: window_.setWindowState(Qt::WindowNoState); break;
    }
    // Punctuation is set on the input directly, not through the settings listener.
    input_.setChinesePunctuation(s.ChinesePunct);
}

void WindowSettings::save() {
    const bool minimised = window_.isMinimized();
    const bool maximised = window_.isMaximized();
    settings::WindowPlacement placement;
    placement.normal = !minimised && !maximised;
    placement.heightTwips = static_cast<float>(platform::toTwips(window_.height()));
    placement.widthTwips = static_cast<float>(platform::toTwips(window_.width()));
    // This state code is what load's switch reads back.
    placement.state = static_cast<std::int16_t>(minimised ? 1 : maximised ? 2 : 0);
    settings::writeSettings(settings_.toSave(placement), store_);
}

} // namespace kelvo::shell
