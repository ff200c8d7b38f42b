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
namespace kelvo::settings {
class KeyValueStore;
}

namespace kelvo::shell {

class DisplayCommands;

class WindowSettings {
public:
    WindowSettings(QMainWindow& window, DisplayCommands& display, ime::IMEDriver& engine,
                   ime::InternalInput& input, settings::LearnerSettings& settings,
                   settings::KeyValueStore& store);

    // Mode 0 loads and applies; any other mode saves.
    void ReadWriteReg(int mode);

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
