#pragma once
// The window image and the four background colours.

#include <QString>

class QMainWindow;

namespace kelvo::settings {
struct SharedSettings;
}

namespace kelvo::shell {

struct MainPanes;

class WindowAppearance {
public:
    WindowAppearance(QMainWindow& window, MainPanes& panes,
                     const settings::SharedSettings& settings, QString programFolder);

    // The window image, the colours, and the keyboard pane, input-method bar and
    // big-character row collapsed; each step on its own.
    void LoadGUI();
    // Applies BackColors(index) to the objects that take it; other indexes do nothing.
    void SetBackColor(int index);
    bool hasWindowImage() const { return hasImage_; }

private:
    void loadWindowImage();

    QMainWindow& window_;
    MainPanes& panes_;
    const settings::SharedSettings& settings_;
    QString programFolder_;
    bool hasImage_ = false;
};

} // namespace kelvo::shell
