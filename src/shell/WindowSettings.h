#pragma once
// Loading the settings into the window, the engine and the shared settings at
// start, and saving them at close.

#include "core/settings/Settings.h"

class QMainWindow;

namespace kelvo::ime {
class IMEDriver;
class InternalInput;
} // namespace kelvo::ime
namespace kelvo::settings {
class KeyValueStore;
}

namespace kelvo::shell {

class DisplayCommands;
struct MainMenu;

class WindowSettings {
public:
    WindowSettings(QMainWindow& window, MainMenu& menu, DisplayCommands& display,
                   ime::IMEDriver& engine, ime::InternalInput& input,
                   settings::SharedSettings& shared, settings::KeyValueStore& store);

    // Mode 0 loads and applies; any other mode saves.
    void ReadWriteReg(int mode);

    // A colour the window keeps for the settings store and nothing else reads.
    settings::ColorValue ShpHelpBColor = 255;

private:
    void load();
    void save();

    QMainWindow& window_;
    MainMenu& menu_;
    DisplayCommands& display_;
    ime::IMEDriver& engine_;
    ime::InternalInput& input_;
    settings::SharedSettings& shared_;
    settings::KeyValueStore& store_;
};

} // namespace kelvo::shell
