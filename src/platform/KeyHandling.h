#pragma once
// Key handlers say that they run, and modal dialogs are opened through runModal, which
// refuses to open one inside a key handler: its event loop would run under a key only
// half handled, and the keys typed on would reach the exercise in between.

class QDialog;

namespace kelvo::platform {

// Held while a key, or what an input method commits, is handled.
class KeyHandlerScope {
public:
    KeyHandlerScope();
    ~KeyHandlerScope();
    KeyHandlerScope(const KeyHandlerScope&) = delete;
    KeyHandlerScope& operator=(const KeyHandlerScope&) = delete;
};

bool insideKeyHandler();

// `dialog.exec()`; a debug build stops at once when a key handler opens it.
int runModal(QDialog& dialog);

} // namespace kelvo::platform
