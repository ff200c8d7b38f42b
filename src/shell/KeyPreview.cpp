#include "KeyPreview.h"

#include "platform/KeyHandling.h"
#include "platform/QtKeyEvents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace kelvo::shell {

KeyPreview::KeyPreview(QWidget& window, std::function<bool(int)> keyDown,
                       std::function<void(int)> keyUp, std::function<void()> methodTookKeys)
    : window_(window), keyDown_(std::move(keyDown)), keyUp_(std::move(keyUp)),
      methodTookKeys_(std::move(methodTookKeys)) {
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    // The outline goes when the key comes up (a held key's repeats are no release),
    // also when it comes up over a menu or a dialog of ours.
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        if (qobject_cast<QWidget*>(watched))
            keyUp_(platform::virtualKeyOf(*static_cast<QKeyEvent*>(event)));
        return false;
    }
    if (event->type() == QEvent::InputMethod) {
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == &window_)
            methodTookKeys_();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    // A key an ignoring control passes on to its parents is previewed only once; Qt
    // may reuse the address of one key event for the next, so a new delivery (through
    // the native window) starts afresh.
    if (qobject_cast<QWindow*>(watched)) {
        lastPreviewed_ = nullptr;
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &window_) return false;
    const bool passedOn = event == lastPreviewed_ && lastReceiver_ && widget != lastReceiver_ &&
                          widget->isAncestorOf(lastReceiver_);
    if (passedOn) return false;
    lastPreviewed_ = event;
    lastReceiver_ = widget;
    const platform::KeyHandlerScope handling;
    return keyDown_(platform::virtualKeyOf(*static_cast<QKeyEvent*>(event)));
}

} // namespace kelvo::shell
