#include "WindowBand.h"

#include <QWidget>
#include <QWindow>

namespace kelvo::platform {

void setTopmost(QWidget* window, bool topmost) {
    // On the native window the flag changes in place; setting it on the widget
    // would hide and re-create the window.
    if (QWindow* handle = window->windowHandle()) {
        if (handle->flags().testFlag(Qt::WindowStaysOnTopHint) != topmost)
            handle->setFlag(Qt::WindowStaysOnTopHint, topmost);
        return;
    }
    window->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
}

bool isTopmost(const QWidget* window) {
    if (const QWindow* handle = window->windowHandle())
        return handle->flags().testFlag(Qt::WindowStaysOnTopHint);
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

} // namespace kelvo::platform
