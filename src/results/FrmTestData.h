#pragma once
// Before a speed test: the name its report is stored under, internal or external,
// and whether it has a time limit and how many minutes. 开始测试 gives the answer;
// 取消 (or Esc) gives none.

#include "core/exercise/TestSetup.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kelvo::platform {
class UserPrompts;
}

namespace kelvo::results {

class FrmTestData : public QDialog {
    Q_OBJECT
public:
    FrmTestData(QWidget* owner, platform::UserPrompts& prompts, const QString& loginName);

    // The test asked for; none when cancelled (or not yet answered).
    const std::optional<exercise::TestSetup>& answer() const { return answer_; }

    // The limits of the time field, in minutes.
    static constexpr int kMinMinutes = 1, kMaxMinutes = 500, kDefaultMinutes = 10;

public slots:
    void accept() override; // 开始测试
    void reject() override; // 取消, Esc

private:
    std::optional<exercise::TestSetup> answer_;
    platform::UserPrompts& prompts_;
    QLineEdit* TxtUser_;
    QComboBox* cmbType_;
    QLineEdit* TxtTestTime_;
    QCheckBox* ChkLTime_;
    QPushButton* cmdStart_;
    QPushButton* CmdClose_;
};

} // namespace kelvo::results
