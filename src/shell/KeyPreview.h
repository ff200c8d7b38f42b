#pragma once
// The window's key preview: it sees every key of its window before the control that
// has the focus (the keyboard pane outlines a held key; Esc stops an exercise), and the
// release of every key, over a menu or a dialog of ours too, and the input methods'
// changes, for which the method kept the keys.

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace kelvo::shell {

class KeyPreview : public QObject {
    Q_OBJECT
public:
    // `keyDown` gets each key of `window` once, as a virtual-key code, and says whether
    // it took the key; `keyUp` each release; `methodTookKeys` each change an input method
    // makes in one of its boxes (keys, and their releases, the method kept).
    KeyPreview(QWidget& window, std::function<bool(int)> keyDown, std::function<void(int)> keyUp,
               std::function<void()> methodTookKeys);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<bool(int)> keyDown_;
    std::function<void(int)> keyUp_;
    std::function<void()> methodTookKeys_;
    const QEvent* lastPreviewed_ = nullptr;
    QPointer<QWidget> lastReceiver_;
};

} // namespace kelvo::shell
