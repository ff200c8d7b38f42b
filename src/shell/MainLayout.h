#pragma once
// The main window's re-layout: runs on every size change, whenever a pane says its
// height changed, and whenever the exercise kind changes. It reads the panes'
// heights and gives every pane and box its place.

class QAction;
class QLabel;
class QMainWindow;
class QWidget;

namespace kelvo::exercise {
class ExerciseView;
struct ExerciseState;
} // namespace kelvo::exercise
namespace kelvo::settings {
struct SharedSettings;
}
namespace kelvo::imeui {
class ImeStatusBar;
}
namespace kelvo::keyboard {
class KeyboardPane;
}

namespace kelvo::shell {

struct LayoutParts {
    QMainWindow& window;
    QWidget& client;
    QLabel& ImgMain;
    keyboard::KeyboardPane& keyboard;
    const QAction& keyboardItem; // MnuShow(0): its tick sets the minimum width
    imeui::ImeStatusBar& imeBar;
    exercise::ExerciseView& exercise;
    const exercise::ExerciseState& state;
    const settings::SharedSettings& settings; // the text styles set how tall a line is
};

class MainLayout {
public:
    explicit MainLayout(LayoutParts parts) : p_(parts) {}
    void Relayout();

private:
    // One line of exercise text in the largest of the three styles, box frame included.
    int lineHeightTwips() const;

    LayoutParts p_;
    static constexpr int kMaxDepth = 4;
    int depth_ = 0; // passes that run again for a size the window took at once
};

} // namespace kelvo::shell
