#pragma once
// The window image and the four background colours.

#include <QString>

class QLabel;
class QWidget;

namespace kelvo::exercise {
class ExerciseView;
}
namespace kelvo::imeui {
class ImeStatusBar;
}
namespace kelvo::keyboard {
class KeyboardPane;
}
namespace kelvo::settings {
struct SharedSettings;
}

namespace kelvo::shell {

struct AppearanceParts {
    QWidget& client;
    QLabel& ImgMain;
    keyboard::KeyboardPane& keyboard;
    imeui::ImeStatusBar& imeBar;
    exercise::ExerciseView& exercise;
};

class WindowAppearance {
public:
    WindowAppearance(AppearanceParts parts, const settings::SharedSettings& settings,
                     QString programFolder);

    // The window image, the colours, and the keyboard pane, input-method bar and
    // big-character row collapsed; each step on its own.
    void LoadGUI();
    // Applies BackColors(index) to the objects that take it; other indexes do nothing.
    void SetBackColor(int index);
    // The four background colours again, as the look now shows them.
    void reapplyColors();
    bool hasWindowImage() const { return hasImage_; }

private:
    void loadWindowImage();

    AppearanceParts p_;
    const settings::SharedSettings& settings_;
    QString programFolder_;
    bool hasImage_ = false;
};

} // namespace kelvo::shell
