/*
 * Collects the settings of a speed test before it starts: the name, the test type and an optional
 * time limit in minutes. The constructor fills the fields and restricts what can be typed into
 * them. accept checks the minutes only when the limit box is ticked, then stores a TestSetup in
 * answer_ and closes the dialog. reject clears answer_, so answer() holds a value only after 开始测试
 * has passed the check.
 */
#include "FrmTestData.h"

#include "platform/FieldKeys.h"
#include "platform/QtText.h"
#include "platform/SystemColors.h"
#include "platform/UserPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace kelvo::results {

namespace {

constexpr std::int32_t kTooltipBackground = static_cast<std::int32_t>(0x80000018);
constexpr int kSecondsPerMinute = 60;
// On a refused time, setSelection(0, 100) marks the text from its start, so the digits typed next
// replace the bad entry.
constexpr int kSelectUpTo = 100; // characters selected when the time is refused

// Gives the edit fields' Base and the combo box's Button the same background colour.
void tooltipBackground(QWidget* widget) {
    QPalette palette = widget->palette();
    const QColor color = platform::colorFromValue(kTooltipBackground);
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Button, color);
    widget->setPalette(palette);
}

// The time field's minutes, or -1 when it holds no whole number.
int minutesOf(const QString& text) {
    bool ok = false;
    const QString trimmed = text.trimmed();
    // Every character must be a digit, so a sign or an inner space is refused, and an empty text
    // or a number too large for int fails toInt. For example, " 15 " gives 15, while "1a" and ""
    // give -1.
    for (QChar c : trimmed)
        if (c < u'0' || c > u'9') return -1;
    const int minutes = trimmed.toInt(&ok);
    return ok ? minutes : -1;
}

} // namespace

FrmTestData::FrmTestData(QWidget* owner, platform::UserPrompts& prompts, const QString& loginName)
    : QDialog(owner), prompts_(prompts) {
    setObjectName(QStringLiteral("frmTestData"));
    setWindowTitle(QStringLiteral("速度测试：填写资料..."));
    // No close box: the dialog is left by 开始测试 or 取消.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    if (owner) setWindowIcon(owner->windowIcon());

    // The field starts with the login name, and spaces cannot be typed into it.
    TxtUser_ = new QLineEdit(loginName, this);
    TxtUser_->setObjectName(QStringLiteral("TxtUser"));
    platform::filterTyping(TxtUser_, [](QChar c) { return c != u' '; });
    platform::takeFocusOnHover(TxtUser_);

    cmbType_ = new QComboBox(this);
    cmbType_->setObjectName(QStringLiteral("cmbType"));
    cmbType_->addItems({QStringLiteral("内部测试"), QStringLiteral("外部测试")});

    // The field accepts only digits and Backspace, with the input method switched off so that only
    // keys type here.
    TxtTestTime_ = new QLineEdit(QString::number(kDefaultMinutes), this);
    TxtTestTime_->setObjectName(QStringLiteral("TxtTestTime"));
    TxtTestTime_->setAttribute(Qt::WA_InputMethodEnabled, false);
    platform::filterTyping(TxtTestTime_,
                           [](QChar c) { return c == u'\b' || (c >= u'0' && c <= u'9'); });
    platform::takeFocusOnHover(TxtTestTime_);
    for (QWidget* w : {static_cast<QWidget*>(TxtUser_), static_cast<QWidget*>(cmbType_),
                       static_cast<QWidget*>(TxtTestTime_)})
        tooltipBackground(w);

    ChkLTime_ = new QCheckBox(QStringLiteral("限定时间"), this);
    ChkLTime_->setObjectName(QStringLiteral("ChkLTime"));
    ChkLTime_->setChecked(true);
    // Unticking disables the field and sets it to 0. Ticking again re-enables it still holding 0,
    // which accept refuses until a number from 1 to 500 is typed.
    connect(ChkLTime_, &QCheckBox::toggled, this, [this](bool ticked) {
        TxtTestTime_->setEnabled(ticked);
        if (!ticked) TxtTestTime_->setText(QStringLiteral("0"));
    });

    cmdStart_ = new QPushButton(QStringLiteral("开始测试"), this);
    cmdStart_->setObjectName(QStringLiteral("cmdStart"));
    // Because this is the default button, Enter in a field runs accept.
    cmdStart_->setDefault(true);
    CmdClose_ = new QPushButton(QStringLiteral("取消"), this);
    CmdClose_->setObjectName(QStringLiteral("CmdClose"));
    connect(cmdStart_, &QPushButton::clicked, this, &FrmTestData::accept);
    connect(CmdClose_, &QPushButton::clicked, this, &FrmTestData::reject);

    auto* grid = new QGridLayout(this);
    const char* captions[] = {"测试用名：", "测试类型：", "测试时间："};
    QWidget* fields[] = {TxtUser_, cmbType_, TxtTestTime_};
    // Row i pairs captions[i] with fields[i], and each caption is made the buddy of its field.
    for (int row = 0; row < 3; ++row) {
        auto* label = new QLabel(QString::fromUtf8(captions[row]), this);
        label->setObjectName(QStringLiteral("Label1"));
        label->setBuddy(fields[row]);
        grid->addWidget(label, row, 0);
        grid->addWidget(fields[row], row, 1);
    }
    auto* label2 = new QLabel(QStringLiteral("分钟"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    grid->addWidget(label2, 2, 2);
    grid->addWidget(ChkLTime_, 2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdStart_);
    buttons->addWidget(CmdClose_);
    grid->addLayout(buttons, 3, 0, 1, 4);
    TxtTestTime_->setMaximumWidth(80);

    // The dialog is fixed at its content size and centred on the owner's screen, or on its own
    // screen when there is no owner.
    setFixedSize(sizeHint());
    if (const QScreen* screen = (owner ? owner : this)->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Typing replaces the login name.
    TxtUser_->selectAll();
    TxtUser_->setFocus();
}

void FrmTestData::accept() {
    int minutes = 0;
    // An unticked limit skips the check and leaves minutes at 0.
    if (ChkLTime_->isChecked()) {
        minutes = minutesOf(TxtTestTime_->text());
        // The -1 from minutesOf falls below kMinMinutes, so a non-number is refused in the same
        // way as 0 or 501.
        if (minutes < kMinMinutes || minutes > kMaxMinutes) {
            prompts_.message(this, QStringLiteral("限定时间必须在 1 至 500 之间！"), true);
            TxtTestTime_->setFocus();
            TxtTestTime_->setSelection(0, kSelectUpTo);
            return;
        }
    }
    // The type flag is true for every index other than 1, so 内部测试 at index 0 gives true. The limit
    // is stored in seconds, so 10 minutes becomes 600, and the enabled state of the time field
    // mirrors the tick box.
    answer_ = exercise::TestSetup{platform::toU16(TxtUser_->text()), cmbType_->currentIndex() != 1,
                                  TxtTestTime_->isEnabled(), minutes * kSecondsPerMinute};
    QDialog::accept();
}

void FrmTestData::reject() {
    // Clearing answer_ means answer() reads none after a cancel, even if an earlier accept had
    // stored a value.
    answer_.reset();
    QDialog::reject();
}

} // namespace kelvo::results
