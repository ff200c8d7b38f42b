#include "BigDisplayPane.h"

#include "platform/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace kelvo::exercise {

using platform::toPixels;

namespace {
// The shadow lies this far right of and below the front text.
constexpr int kShadowLeft = 30, kShadowTop = 20;
constexpr int kSwitchLeft = 100, kSwitchTop = 50;
} // namespace

BigDisplayPane::BigDisplayPane(QWidget* parent) : DockedPane(parent) {
    setObjectName(QStringLiteral("PicBigDisp"));
    setAccessibleName(QStringLiteral("当前字"));
    QFont kai(QStringLiteral("楷体_GB2312"));
    kai.setPointSizeF(24);
    kai.setBold(true);
    const char* names[] = {"LblDisp(0)", "LblDisp(1)"};
    const char* descriptions[] = {"当前字阴影", "当前字"};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(names[i]));
        label->setAccessibleDescription(QString::fromUtf8(descriptions[i]));
        label->setFont(kai);
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TranslucentBackground);
        LblDisp[static_cast<std::size_t>(i)] = label;
    }
    LblDisp[0]->setForegroundRole(QPalette::Mid);
    LblDisp[1]->setForegroundRole(QPalette::Highlight);
    LblDisp[0]->move(toPixels(kShadowLeft), toPixels(kShadowTop));
    LblDisp[1]->move(0, 0);
    // A move over the row or the big characters in front of it ends the label's hover.
    setMouseTracking(true);
    installEventFilter(this);
    for (QLabel* label : LblDisp) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }

    Label4 = new QLabel(QStringLiteral("中英文切换:F4"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAccessibleName(Label4->text());
    Label4->move(toPixels(kSwitchLeft), toPixels(kSwitchTop));
    Label4->adjustSize();
    Label4->raise();
    Label4->setMouseTracking(true);
    Label4->setCursor(Qt::PointingHandCursor);
    Label4->installEventFilter(this);
    setHovered(false);
}

void BigDisplayPane::setCaptions(const QString& text) {
    for (QLabel* label : LblDisp)
        label->setText(text);
}

void BigDisplayPane::setLabelWidth(int pixels) {
    for (QLabel* label : LblDisp)
        label->resize(pixels, label->height());
}

void BigDisplayPane::setSwitchShown(bool shown) {
    Label4->setVisible(shown);
}

void BigDisplayPane::setHovered(bool hovered) {
    hovered_ = hovered;
    QFont font = Label4->font();
    font.setUnderline(hovered);
    Label4->setFont(font);
    QPalette palette = Label4->palette();
    // The application's highlight as it is now: a look may have changed it.
    palette.setColor(QPalette::WindowText,
                     hovered ? QColor(255, 0, 0)
                             : QApplication::palette().color(QPalette::Highlight));
    Label4->setPalette(palette);
}

bool BigDisplayPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label4) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
            if (!hovered_) setHovered(true);
            break;
        // Wherever the pointer goes from here (the big characters lie over the row,
        // so the row itself may never see it), the label is back to normal.
        case QEvent::Leave:
        case QEvent::Hide:
            if (hovered_) setHovered(false);
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) emit switchClicked();
            break;
        default: break;
        }
    } else if (event->type() == QEvent::MouseMove && hovered_) {
        auto* widget = static_cast<QWidget*>(watched);
        const QPoint at =
            widget->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
        if (!Label4->geometry().contains(at)) setHovered(false);
    }
    return DockedPane::eventFilter(watched, event);
}

} // namespace kelvo::exercise
