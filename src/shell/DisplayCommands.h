#pragma once
// The display commands (keyboard pane F2, progress pane F3, always on top F8) and
// keeping the window in the topmost band across the dialogs it opens.

#include <functional>

class QMainWindow;

namespace kelvo::shell {

struct MainMenu;
struct MainPanes;

class DisplayCommands {
public:
    DisplayCommands(QMainWindow& window, MainMenu& menu, MainPanes& panes,
                    std::function<void()> relayout);

    // The command of MnuShow(i), i from 0 to 2.
    void MnuShowClick(int index);
    // Before a modal window or message box: out of the topmost band until the main
    // window is active again.
    void DropTopMost();
    void onActivate();
    void onPaint();

    bool TopMostArmed = false;

private:
    QMainWindow& window_;
    MainMenu& menu_;
    MainPanes& panes_;
    std::function<void()> relayout_;
};

} // namespace kelvo::shell
