#pragma once
// The main window's re-layout: runs on every size change and whenever a pane's
// height or the exercise kind changes.

class QMainWindow;

namespace kelvo::exercise {
struct ExerciseState;
}

namespace kelvo::shell {

struct MainMenu;
struct MainPanes;

class MainLayout {
public:
    MainLayout(QMainWindow& window, MainPanes& panes, const MainMenu& menu,
               const exercise::ExerciseState& exercise);
    void Relayout();

private:
    QMainWindow& window_;
    MainPanes& panes_;
    const MainMenu& menu_;
    const exercise::ExerciseState& exercise_;
};

} // namespace kelvo::shell
