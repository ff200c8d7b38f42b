#pragma once
// Small behaviours of the dialogs' text fields, shared by every dialog that has them.

#include <QChar>
#include <functional>

class QWidget;

namespace kelvo::platform {

// Typed characters that `keep` refuses are dropped, as the field never saw them.
// Backspace is offered as '\b'; shortcuts (copy, paste, select all, undo) and
// editing keys without a character (Delete, arrows) always pass.
void filterTyping(QWidget* field, std::function<bool(QChar typed)> keep);

// The mouse passing over the field gives it the keyboard focus at once (while it is
// enabled), so the field that had the focus loses it.
void takeFocusOnHover(QWidget* field);

} // namespace kelvo::platform
