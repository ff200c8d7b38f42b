/*
 * Creates menus, actions and separators with a UTF-8 caption and the given name as Qt object name;
 * addItem makes its item through newItem and then appends it.
 */
#include "MenuBuilding.h"

#include <QAction>
#include <QMenu>

namespace kelvo::platform {

QMenu* newMenu(QWidget* owner, const char* name, const char* caption) {
    auto* menu = new QMenu(QString::fromUtf8(caption), owner);
    menu->setObjectName(QString::fromUtf8(name));
    // The menu's own action, which shows it inside a parent menu, gets the same name.
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    return menu;
}

QAction* addItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& key) {
    QAction* action = newItem(menu, name, caption, key);
    menu->addAction(action);
    return action;
}

QAction* newItem(QObject* owner, const char* name, const char* caption, const QKeySequence& key) {
    auto* action = new QAction(QString::fromUtf8(caption), owner);
    action->setObjectName(QString::fromUtf8(name));
    action->setShortcut(key);
    return action;
}

void addSeparator(QMenu* menu, const char* name) {
    QAction* line = menu->addSeparator();
    line->setObjectName(QString::fromUtf8(name));
}

} // namespace kelvo::platform
