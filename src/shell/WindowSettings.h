#pragma once
// The learner's settings at the window's edges: read from the store at start and put
// into the window, the engine and the panes; written to the store at close from the
// learner's settings and the window's placement.

#include "core/settings/LearnerSettings.h"

class QMainWindow;

namespace kelvo::ime {
class IMEDriver;
class InternalInput;
} // namespace kelvo::ime
namespace kelvo::imeui {
class ImeStatusBar;
}
namespace kelvo::keyboard {
class KeyboardPane;
}
namespace kelvo::settings {
class KeyValueStore;
}

namespace kelvo::shell {

class DisplayCommands;
struct MainMenu;

class WindowSettings {
public:
    WindowSettings(QMainWindow& window, DisplayCommands& display, ime::IMEDriver& engine,
                   ime::InternalInput& input, settings::LearnerSettings& settings,
                   settings::KeyValueStore& store);

    // Mode 0 loads and applies; any other mode saves.
    void ReadWriteReg(int mode);

    // The settings follow what the learner switches in these parts, and the parts and
    // the engine show what the settings hold.
    void follow(MainMenu& menu, imeui::ImeStatusBar& bar, keyboard::KeyboardPane& keyboard);
    // A display item's tick (F2, F3, F8) as the learner left it.
    void recordTick(int index, bool ticked);
    // The method of this catalogue index was chosen.
    void recordMethod(int index);

private:
    void load();
    void save();

    QMainWindow& window_;
    DisplayCommands& display_;
    ime::IMEDriver& engine_;
    ime::InternalInput& input_;
    settings::LearnerSettings& settings_;
    settings::KeyValueStore& store_;
};

} // namespace kelvo::shell
