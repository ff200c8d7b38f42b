#pragma once
// Menus and items made the same way by every part that owns some: each carries its
// name as object name, so that tests and screen readers find it wherever it is placed.

#include <QKeySequence>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace kelvo::platform {

// A menu not yet placed anywhere; its entry carries the name too.
QMenu* newMenu(QWidget* owner, const char* name, const char* caption);
// An item of `menu`, at its end.
QAction* addItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& key = {});
// An item not yet placed anywhere.
QAction* newItem(QObject* owner, const char* name, const char* caption,
                 const QKeySequence& key = {});
void addSeparator(QMenu* menu, const char* name);

} // namespace kelvo::platform
