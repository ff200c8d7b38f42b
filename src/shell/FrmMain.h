#pragma once
// The main window: it owns the menu bar and the panes, wires the subsystems that
// work on them, runs the start-up sequence and ends the program.

#include "core/exercise/ExerciseState.h"
#include "core/settings/Settings.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

namespace kelvo::ime {
class IMEDriver;
}
namespace kelvo::imeui {
class ImeMenus;
class InputLineIme;
} // namespace kelvo::imeui
namespace kelvo::exercise {
class BigDisplay;
class Exercises;
} // namespace kelvo::exercise
namespace kelvo::keyboard {
class KeyboardPane;
}
namespace kelvo::platform {
class UserPrompts;
}
namespace kelvo::settings {
class KeyValueStore;
}

namespace kelvo::shell {

class DisplayCommands;
class MainLayout;
class WindowAppearance;
class WindowSettings;
struct MainMenu;
struct MainPanes;

// What the window is given from outside: places, dialogs and the process.
struct Services {
    QString programFolder;
    platform::UserPrompts& prompts;
    settings::KeyValueStore& store;
    std::function<bool()> flushStore;
    std::function<void()> endProgram; // ends the process at once
    // The speed-test dialog: sets WriteMode to 3 or 4 and the test's name and time
    // limit, or WriteMode to 0 when cancelled.
    std::function<void()> runTestDialog;
    std::function<void(int kind)> writeTest; // the report of a finished test
};

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    FrmMain(ime::IMEDriver& MainIME, Services services);
    ~FrmMain() override;

    // The start-up sequence, before the window is first shown.
    void Load();
    // Sends one Esc key stroke to the active window and returns once it is handled.
    void sendEscape();

    MainMenu& menu() { return *menu_; }
    MainPanes& panes() { return *panes_; }
    DisplayCommands& display() { return *display_; }
    imeui::ImeMenus& imeMenus() { return *imeMenus_; }
    imeui::InputLineIme& inputIme() { return *inputIme_; }
    WindowAppearance& appearance() { return *appearance_; }
    WindowSettings& windowSettings() { return *settings_; }
    exercise::ExerciseState& exerciseState() { return exercise_; }
    exercise::Exercises& exercises() { return *exercises_; }
    settings::SharedSettings& sharedSettings() { return shared_; }
    void Relayout();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireMenuCommands();
    bool previewKeyDown(int keyCode);

    ime::IMEDriver& MainIME_;
    Services services_;
    exercise::ExerciseState exercise_;
    settings::SharedSettings shared_;
    std::unique_ptr<MainMenu> menu_;
    std::unique_ptr<MainPanes> panes_;
    std::unique_ptr<MainLayout> layout_;
    std::unique_ptr<DisplayCommands> display_;
    std::unique_ptr<WindowAppearance> appearance_;
    std::unique_ptr<WindowSettings> settings_;
    std::unique_ptr<keyboard::KeyboardPane> keyboard_;
    std::unique_ptr<exercise::Exercises> exercises_;
    std::unique_ptr<imeui::InputLineIme> inputIme_;
    std::unique_ptr<imeui::ImeMenus> imeMenus_;
    std::unique_ptr<exercise::BigDisplay> bigDisplay_;
    const QEvent* lastPreviewed_ = nullptr;
    QPointer<QWidget> lastReceiver_;
};

} // namespace kelvo::shell
