#pragma once
// Before a speed test: the name its report is stored under, internal or external,
// and whether it has a time limit and how many minutes. 开始测试 sets the test's
// values in the exercise state; 取消 (or Esc) sets no exercise (WriteMode 0).

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kelvo::exercise {
struct ExerciseState;
}
namespace kelvo::platform {
class UserPrompts;
}

namespace kelvo::results {

class FrmTestData : public QDialog {
    Q_OBJECT
public:
    FrmTestData(QWidget* owner, exercise::ExerciseState& state, platform::UserPrompts& prompts,
                const QString& loginName);

    // The limits of the time field, in minutes.
    static constexpr int kMinMinutes = 1, kMaxMinutes = 500, kDefaultMinutes = 10;

public slots:
    void accept() override; // 开始测试
    void reject() override; // 取消, Esc

private:
    exercise::ExerciseState& state_;
    platform::UserPrompts& prompts_;
    QLineEdit* TxtUser_;
    QComboBox* cmbType_;
    QLineEdit* TxtTestTime_;
    QCheckBox* ChkLTime_;
    QPushButton* cmdStart_;
    QPushButton* CmdClose_;
};

} // namespace kelvo::results
