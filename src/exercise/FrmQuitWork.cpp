/*
 * A modal stop prompt for a running exercise: "继续" accepts and "终止" or Esc rejects, so goesOn()
 * reads the answer from the dialog's result. When a `timeIsUp` test is given, a half-second timer
 * polls it and rejects the dialog itself once the time has run out. The sizes and positions are
 * given in twips and turned into pixels by toPixels.
 */
#include "FrmQuitWork.h"

#include "platform/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace kelvo::exercise {

using platform::toPixels;

FrmQuitWork::FrmQuitWork(const QString& stopCaption, const QIcon& icon,
                         std::function<bool()> timeIsUp, QWidget* parent)
    : QDialog(parent), timeIsUp_(std::move(timeIsUp)) {
    setObjectName(QStringLiteral("FrmQuitWork"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("KelvoV3.0 全能版-") + stopCaption);
    setWindowIcon(icon);
    setFixedSize(toPixels(4350), toPixels(1605));

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setFrameShape(QFrame::Box);
    image->setGeometry(toPixels(360), toPixels(240), toPixels(615), toPixels(615));
    image->setAlignment(Qt::AlignCenter);
    // Four pixels less than the box, so the icon fits inside its frame.
    if (!icon.isNull()) image->setPixmap(icon.pixmap(toPixels(615) - 4));

    stop_ = new QPushButton(QStringLiteral("终止(&Q)"), this);
    stop_->setObjectName(QStringLiteral("CmdSure(0)"));
    stop_->setGeometry(toPixels(2520), toPixels(1080), toPixels(975), toPixels(375));
    goOn_ = new QPushButton(QStringLiteral("继续(&C)"), this);
    goOn_->setObjectName(QStringLiteral("CmdSure(1)"));
    goOn_->setGeometry(toPixels(1080), toPixels(1080), toPixels(975), toPixels(375));
    // "继续" is the default button, so Enter goes on and only a deliberate choice stops.
    goOn_->setDefault(true);
    goOn_->setAutoDefault(true);
    goOn_->setFocus();

    // The "&" of the stop command marks its access letter here as in the menu.
    question_ = new QLabel(QStringLiteral("确认要") + stopCaption + QStringLiteral("吗？"), this);
    question_->setObjectName(QStringLiteral("Label3"));
    // The access letter that `stopCaption` carries in this label moves the focus to the stop
    // button.
    question_->setBuddy(stop_);
    question_->move(toPixels(1200), toPixels(480));
    question_->adjustSize();

    connect(stop_, &QPushButton::clicked, this, &QDialog::reject);
    connect(goOn_, &QPushButton::clicked, this, &QDialog::accept);

    timer_ = new QTimer(this);
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, [this] {
        if (timeIsUp_()) reject();
    });
    // Started only when a test was given, so the lambda never calls an empty function.
    if (timeIsUp_) timer_->start();
}

void FrmQuitWork::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool FrmQuitWork::timerRunning() const {
    return timer_->isActive();
}

} // namespace kelvo::exercise
