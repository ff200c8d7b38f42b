#pragma once
// Running exercises on the main window: set-up (InitWrite), the checks wired to the
// input and model lines, the one-second clock, the task-finished prompt
// (CompeteWrite), the Esc handling with its stop prompt, and StopInPut.

#include "ModelLine.h"
#include "RichTextLine.h"
#include "core/exercise/ClockTick.h"
#include "core/exercise/InputChecks.h"
#include "core/exercise/KeyMarks.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QMainWindow;
class QTimer;

namespace kelvo::ime {
class IMEDriver;
}
namespace kelvo::platform {
class UserPrompts;
}
namespace kelvo::shell {
class DisplayCommands;
struct MainMenu;
struct MainPanes;
} // namespace kelvo::shell

namespace kelvo::exercise {

class ModelBlocks;

class Exercises : public QObject {
    Q_OBJECT
public:
    struct Wiring {
        QString programFolder;
        platform::UserPrompts* prompts = nullptr;
        std::function<void()> relayout;
        std::function<void()> sendEscape;
        std::function<void()> endProgram;    // at once, nothing saved
        std::function<void()> runTestDialog; // the speed-test dialog: sets WriteMode and the test
        std::function<void(int kind)> writeTest; // the report of a finished test
        std::function<int()> layoutLast;         // index of the last keyboard layout, -1 for none
        std::function<void()> keyboardPaneOff;   // the keyboard pane's command, closing it
    };

    Exercises(QMainWindow& window, shell::MainMenu& menu, shell::MainPanes& panes,
              shell::DisplayCommands& display, ExerciseState& state, ime::IMEDriver& engine,
              const settings::SharedSettings& settings, Wiring wiring);
    ~Exercises() override;

    void InitWrite(int kind, int mode, int topic);
    void StopInPut();
    void CompeteWrite();
    // The main window's key preview: true when the key was handled here.
    bool onWindowKeyDown(int keyCode);
    void ErrHelp() { checks_.ErrHelp(); }
    void showCaption();
    // One tick of the clock (the timer calls it every second).
    void onClockTick();
    bool clockRunning() const;
    InputChecks& checks() { return checks_; }
    ModelLine& modelLine() { return model_; }
    void setKeyMarks(KeyMarks& marks) { checks_.setKeyMarks(marks); }

private:
    void setBigCaptions(const std::u16string& text);
    void wireLines();
    bool setUpItems(int kind, int mode, int topic);
    bool setUpArticleOrFree(int mode);
    void lockForTest();

    QMainWindow& window_;
    shell::MainMenu& menu_;
    shell::MainPanes& panes_;
    shell::DisplayCommands& display_;
    ExerciseState& state_;
    ime::IMEDriver& engine_;
    const settings::SharedSettings& settings_;
    Wiring wiring_;
    std::unique_ptr<ModelBlocks> blocks_;
    ModelLine model_;
    RichTextLine input_;
    NoKeyMarks noMarks_;
    InputChecks checks_;
    QTimer* clock_;
};

} // namespace kelvo::exercise
