#include "CountField.h"

#include "core/settings/SettingsEdits.h"
#include "platform/FieldKeys.h"
#include "platform/QtText.h"

#include <QFocusEvent>

namespace kelvo::settings {

CountField::CountField(QWidget* parent, CountOf countOf) : QLineEdit(parent), countOf_(countOf) {
    // An input method's commits are no digits; keys alone type here.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Digits only, not even Backspace; a pasted word is held to the limits on leaving.
    platform::filterTyping(this, [](QChar c) { return c >= u'0' && c <= u'9'; });
    platform::takeFocusOnHover(this);
}

void CountField::applyCount() {
    const std::int32_t count = countOf_(platform::toU16(text()));
    setText(QString::number(count));
    emit countApplied(count);
}

void CountField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A menu over the box or another program taking the keyboard does not leave it.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        applyCount();
}

} // namespace kelvo::settings
