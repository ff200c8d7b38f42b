#include "ImeStatusBar.h"

#include "platform/Desktop.h"
#include "platform/QtText.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace kelvo::imeui {

using platform::toPixels;
using platform::toQString;

namespace {
// The code button's designed size.
constexpr int kCodeButtonWidth = 1335;
constexpr int kCodeButtonHeight = 315;
} // namespace

ImeStatusBar::ImeStatusBar(QWidget* parent, ime::IMEDriver& engine)
    : DockedPane(parent), input_(engine, *this) {
    setObjectName(QStringLiteral("PicIME"));
    setAccessibleName(QStringLiteral("输入法状态栏"));
    // The candidates' label is read by its text, what it is being its description; the
    // code button, a control, is named with the code in its name ("输入码：ab").
    CmdIME = new QPushButton(this);
    CmdIME->setObjectName(QStringLiteral("CmdIME"));
    CmdIME->setAccessibleName(QStringLiteral("输入码"));
    CmdIME->setFocusPolicy(Qt::NoFocus);
    CmdIME->setGeometry(0, 0, toPixels(kCodeButtonWidth), toPixels(kCodeButtonHeight));
    LblDisIME = new QLabel(this);
    LblDisIME->setObjectName(QStringLiteral("LblDisIME"));
    LblDisIME->setAccessibleDescription(QStringLiteral("候选字"));
    LblDisIME->move(toPixels(kCodeButtonWidth) + 4, 0);
    LblDisIME->installEventFilter(this);
    LblPunct = new QLabel(this);
    LblPunct->setObjectName(QStringLiteral("LblPunct"));
    LblPunct->setToolTip(QStringLiteral("标点（Ctrl+. 切换中英文标点）"));
    LblPunct->setCursor(Qt::PointingHandCursor);
    LblPunct->installEventFilter(this);
    showPunctuation(input_.chinesePunctuation());
    installEventFilter(this);
}

void ImeStatusBar::showPunctuation(bool chinese) {
    LblPunct->setText(chinese ? QStringLiteral("中文标点 ，。") : QStringLiteral("英文标点 ,."));
    LblPunct->setAccessibleName(LblPunct->text());
    LblPunct->adjustSize();
    placePunctuation();
    emit punctuationSwitched(chinese);
}

void ImeStatusBar::resizeEvent(QResizeEvent* event) {
    DockedPane::resizeEvent(event);
    placePunctuation();
}

void ImeStatusBar::useCodeFont() {
    // The code and the candidates are shown in 宋体 12 pt; the face is loaded when
    // there is first something to show, not at start-up.
    if (codeFontSet_) return;
    QFont song(QStringLiteral("宋体"));
    song.setPointSizeF(12);
    CmdIME->setFont(song);
    LblDisIME->setFont(song);
    codeFontSet_ = true;
}

void ImeStatusBar::showCode(const std::u16string& code) {
    if (!code.empty()) useCodeFont();
    QString caption = toQString(code);
    // The button shows code letters as they are, "&" included.
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    CmdIME->setText(caption);
    CmdIME->setAccessibleName(code.empty() ? QStringLiteral("输入码")
                                           : QStringLiteral("输入码：") + toQString(code));
}

void ImeStatusBar::showCandidates(const std::u16string& line) {
    noticeShown_ = false;
    if (!line.empty()) useCodeFont();
    LblDisIME->setText(toQString(line));
    LblDisIME->adjustSize();
    placePunctuation();
}

void ImeStatusBar::showSystemImeNotice() {
    // The desktop's input method takes the letters before Kelvo's sees them, so the
    // code bar would stay empty without a word.
    showCandidates(u"系统输入法正在输入：按 F4 关闭内部输入法，或把系统输入法切换到英文");
    noticeShown_ = true;
}

void ImeStatusBar::clearSystemImeNotice() {
    if (noticeShown_) showCandidates(u"");
}

void ImeStatusBar::placePunctuation() {
    // At the right end of the bar; a candidate line long enough to reach it wins.
    LblPunct->move(width() - LblPunct->width() - 6, 0);
    LblPunct->setVisible(LblDisIME->text().isEmpty() ||
                         LblDisIME->geometry().right() + 12 < LblPunct->x());
}

void ImeStatusBar::beep() {
    platform::beep();
}

bool ImeStatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LblPunct && event->type() == QEvent::MouseButtonRelease) {
        input_.setChinesePunctuation(!input_.chinesePunctuation());
        return true;
    }
    // A click on the candidate line or the bar offers the input methods.
    if ((watched == LblDisIME || watched == this) && event->type() == QEvent::MouseButtonRelease &&
        popup_) {
        popup_->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    return DockedPane::eventFilter(watched, event);
}

} // namespace kelvo::imeui
