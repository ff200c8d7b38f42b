#pragma once
// The settings dialog "设置:单字与词组选项". It has no OK or Cancel: every change goes
// straight into the learner's settings (a background colour straight onto the main
// window); the store is written when the program ends.

#include "core/settings/LearnerSettings.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace kelvo::platform {
class UserPrompts;
}

namespace kelvo::settings {

class CountField;

// What the dialog edits, and how a background colour reaches the window.
struct SettingsTargets {
    LearnerSettings& settings;
    std::function<void(int index)> SetBackColor;
};

class FrmSet : public QDialog {
    Q_OBJECT
public:
    FrmSet(QWidget* owner, SettingsTargets targets, platform::UserPrompts& prompts);

    // Closing applies the count in the box that still has the focus.
    void done(int result) override;

private:
    QWidget* buildCounts();
    QWidget* buildFonts();
    QWidget* buildBackColors();
    QWidget* buildOptions();
    void showStyle(int index);
    void editStyle();
    void applyStyleToOthers();
    void showBackColor(int index);
    void editBackColor();
    const SharedSettings& shared() const { return t_.settings.shared(); }
    void changeShared(const std::function<void(SharedSettings&)>& edit);

    SettingsTargets t_;
    platform::UserPrompts& prompts_;
    std::array<CountField*, 2> TxtTestNum_{};
    CountField* TxtSectionLength_ = nullptr;
    QComboBox* CmbFont_ = nullptr;
    QPushButton* CmdEditFont_ = nullptr;
    QLabel* LblSkim_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QComboBox* CmbBackColor_ = nullptr;
    QPushButton* CmdEditBackColor_ = nullptr;
    QFrame* ShpBackColor_ = nullptr;
    std::array<QCheckBox*, 5> ChkAuto_{};
};

} // namespace kelvo::settings
