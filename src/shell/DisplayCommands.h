#pragma once
// The display commands (keyboard pane F2, progress pane F3, always on top F8) and
// keeping the window in the topmost band across the dialogs it opens.

#include <array>
#include <functional>

class QAction;
class QMainWindow;

namespace kelvo::exercise {
class ProgressPane;
}
namespace kelvo::keyboard {
class KeyboardPane;
}

namespace kelvo::shell {

enum DisplayItem { KeyboardPaneItem = 0, ProgressPaneItem = 1, AlwaysOnTopItem = 2 };

class DisplayCommands {
public:
    DisplayCommands(QMainWindow& window, std::array<QAction*, 3> MnuShow,
                    keyboard::KeyboardPane& keyboard, exercise::ProgressPane& progress,
                    std::function<void()> relayout,
                    std::function<void(int index, bool ticked)> ticked);

    // The command of MnuShow(i), i from 0 to 2.
    void MnuShowClick(int index);
    // Before a modal window or message box: out of the topmost band until the main
    // window is active again.
    void DropTopMost();
    void onActivate();
    void onPaint();
    // A speed test: the keyboard and progress panes closed, their items locked.
    void lockForTest();
    // After the test: the two items can be used again (the panes stay closed).
    void unlockAfterTest();

    bool TopMostArmed = false;

private:
    QMainWindow& window_;
    std::array<QAction*, 3> MnuShow_;
    keyboard::KeyboardPane& keyboard_;
    exercise::ProgressPane& progress_;
    std::function<void()> relayout_;
    std::function<void(int index, bool ticked)> ticked_; // the learner's settings keep it
};

} // namespace kelvo::shell
