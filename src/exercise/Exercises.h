#pragma once
// Starting and stopping exercises on the main window.

#include <functional>

namespace kelvo::exercise {
struct ExerciseState;
}
namespace kelvo::ime {
class IMEDriver;
}
namespace kelvo::shell {
struct MainMenu;
struct MainPanes;
}
class QMainWindow;

namespace kelvo::exercise {

class Exercises {
public:
    Exercises(QMainWindow& window, shell::MainMenu& menu, shell::MainPanes& panes,
              ExerciseState& state, ime::IMEDriver& engine, std::function<void()> relayout);

    // Sets up exercise `kind` (1 characters, 2 phrases, 3 article, 4 free input).
    void InitWrite(int kind, int mode, int topic);
    // Back to the no-exercise state.
    void StopInPut();
    // The window caption for the loaded input method and the task.
    void showCaption();

private:
    QMainWindow& window_;
    shell::MainMenu& menu_;
    shell::MainPanes& panes_;
    ExerciseState& state_;
    ime::IMEDriver& engine_;
    std::function<void()> relayout_;
};

} // namespace kelvo::exercise
