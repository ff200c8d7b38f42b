#pragma once
// The main window: it owns the menu bar and the window image, makes the subsystems
// that own the panes, wires them to each other and to the menus, runs the start-up
// sequence and ends the program.

#include "core/exercise/Clock.h"
#include "core/exercise/ExerciseState.h"
#include "core/exercise/TestSetup.h"
#include "core/rtf/Rtf.h"
#include "core/settings/LearnerSettings.h"

#include <QMainWindow>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;

namespace kelvo::ime {
class IMEDriver;
}
namespace kelvo::imeui {
class ImeMenus;
class ImeStatusBar;
} // namespace kelvo::imeui
namespace kelvo::exercise {
class Exercises;
}
namespace kelvo::historyui {
class HistoryKeeper;
}
namespace kelvo::keyboard {
class KeyboardPane;
}
namespace kelvo::lookup {
class FrmArea;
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
class KeyPreview;
class WindowDialogs;
class WindowLook;
class WindowSettings;
struct MainMenu;

// What the window is given from outside: places, dialogs and the process.
struct Services {
    QString programFolder;
    platform::UserPrompts& prompts;
    settings::KeyValueStore& store;
    std::function<bool()> flushStore{}; // false when the store could not be written
    std::function<void()> endProgram{}; // ends the process at once
    // Where the settings are kept, and whether they can be written there.
    QString storePath{};
    std::function<bool()> storeWritable{};
    // Why the settings file was not read (the defaults stand); empty when it was.
    std::function<QString()> storeReadProblem{};
    // Why the last flush failed (an errno); 0 when not known.
    std::function<int()> storeWriteError{};
    // The learning history's file; empty: kept in memory only.
    QString historyFile{};
    // The folders whose IME/ and KeyBoard/ are read, the first winning; empty: the
    // program folder alone.
    std::vector<std::filesystem::path> dataFolders{};
    // Time for the exercises, the history and the reports; none: the system's.
    const exercise::Clock* clock = nullptr;
    // The D-Bus where the desktop's colour scheme is asked; empty: the session bus.
    QString desktopBus{};
    // The program folder is an installed Kelvo's shared one, written by nobody but the
    // package manager.
    bool installed = false;
};

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    FrmMain(ime::IMEDriver& MainIME, Services services);
    ~FrmMain() override;

    // The start-up sequence, before the window is first shown.
    void Load();
    void Relayout();
    // Work the window's first picture does not need (the start problems' report, the
    // drawn icon): run once that picture is on the screen, so it waits for none of it.
    void afterFirstPaint(std::function<void()> job);

    MainMenu& menu() { return *menu_; }
    DisplayCommands& display() { return *display_; }
    keyboard::KeyboardPane& keyboardPane() { return *keyboard_; }
    imeui::ImeStatusBar& imeBar() { return *imeBar_; }
    imeui::ImeMenus& imeMenus() { return *imeMenus_; }
    exercise::Exercises& exercises() { return *exercises_; }
    WindowAppearance& appearance() { return *appearance_; }
    WindowLook& look() { return *look_; }
    WindowSettings& windowSettings() { return *settingsFile_; }
    settings::LearnerSettings& learnerSettings() { return settings_; }
    QLabel& windowImage() { return *ImgMain_; }
    lookup::FrmArea* areaLookup() const; // nothing before its first opening

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A text file dropped anywhere on the window is opened as an article.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireMenuCommands();
    // ReadWriteReg(1) and the store written out.
    void saveSettings();
    void runAfterFirstPaint();

    ime::IMEDriver& MainIME_;
    Services services_;
    exercise::SystemClock systemClock_;
    const exercise::Clock& clock_;
    settings::LearnerSettings settings_; // the one owner of the learner's settings
    std::unique_ptr<MainMenu> menu_;
    QWidget* client_;
    QLabel* ImgMain_; // the window image, behind everything
    keyboard::KeyboardPane* keyboard_;
    imeui::ImeStatusBar* imeBar_;
    std::unique_ptr<exercise::Exercises> exercises_;
    std::unique_ptr<imeui::ImeMenus> imeMenus_;
    std::unique_ptr<MainLayout> layout_;
    std::unique_ptr<DisplayCommands> display_;
    std::unique_ptr<WindowAppearance> appearance_;
    std::unique_ptr<WindowSettings> settingsFile_;
    WindowLook* look_;
    std::unique_ptr<WindowDialogs> dialogs_;
    std::unique_ptr<historyui::HistoryKeeper> history_;
    std::unique_ptr<KeyPreview> keyPreview_;
    std::vector<std::function<void()>> afterFirstPaint_;
    bool painted_ = false;
};

} // namespace kelvo::shell
