#include "CountField.h"

#include "core/settings/SettingsEdits.h"
#include "platform/QtText.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace kelvo::settings {

CountField::CountField(QWidget* parent) : QLineEdit(parent) {
    // An input method's commits are no digits; keys alone type here.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void CountField::applyCount() {
    const std::int32_t count = listCountOf(platform::toU16(text()));
    setText(QString::number(count));
    emit countApplied(count);
}

void CountField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Backspace) return;
    // Shortcuts (copy, paste, select all, undo) still work; a pasted word is held
    // to the limits when the box is left.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    const QString typed = event->text();
    if (!shortcut && !typed.isEmpty() && typed.at(0).isPrint()) {
        for (QChar c : typed)
            if (c < u'0' || c > u'9') return;
    }
    QLineEdit::keyPressEvent(event);
}

void CountField::enterEvent(QEnterEvent* event) {
    QLineEdit::enterEvent(event);
    setFocus(Qt::MouseFocusReason);
}

void CountField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A menu over the box or another program taking the keyboard does not leave it.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        applyCount();
}

} // namespace kelvo::settings
