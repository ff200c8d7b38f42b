#include "KeyboardPane.h"

#include "core/window/WindowLayout.h"
#include "platform/Twips.h"

#include <QLabel>

namespace kelvo::keyboard {

using platform::toPixels;

KeyboardPane::KeyboardPane(QWidget* parent) : DockedPane(parent) {
    setObjectName(QStringLiteral("PicHelpKey"));
    setAccessibleName(QStringLiteral("键盘窗口"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    PicKey = new QLabel(this);
    PicKey->setObjectName(QStringLiteral("PicKey"));
    PicKey->setAccessibleName(QStringLiteral("键盘"));
}

void KeyboardPane::setOpen(bool ticked) {
    setHeightTwips(ticked ? pictureHeight_ + window::kKeyboardMargin : 0);
}

void KeyboardPane::resizeEvent(QResizeEvent* event) {
    DockedPane::resizeEvent(event);
    PicKey->move(toPixels(window::keyboardPictureLeft(static_cast<int>(platform::toTwips(width())),
                                                      pictureWidth_)),
                 0);
}

} // namespace kelvo::keyboard
