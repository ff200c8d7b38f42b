/*
 * Keeps menu actions keyed by index in a sorted map, inserting each new action right after the
 * action with the highest index, and re-emits each action's triggered signal with its index.
 */
#include "MenuItemArray.h"

#include <QAction>
#include <QMenu>

namespace kelvo::platform {

void setCaption(QAction* item, const QString& caption) {
    // A caption other than "-" clears the separator flag, so an item can change back from a
    // separator to text.
    item->setSeparator(caption == QLatin1String("-"));
    item->setText(caption);
}

MenuItemArray::MenuItemArray(QMenu* menu, const QString& name, QObject* parent)
    : QObject(parent), menu_(menu), name_(name) {
    // Member 0 is made at once and hidden, so later members always have a place to follow.
    QAction* first = create(0);
    first->setVisible(false);
}

QAction* MenuItemArray::item(int index) const {
    auto it = items_.find(index);
    return it == items_.end() ? nullptr : it->second;
}

int MenuItemArray::highestIndex() const {
    return items_.empty() ? -1 : items_.rbegin()->first;
}

QAction* MenuItemArray::create(int index) {
    // An index that already exists returns nullptr and changes nothing.
    if (items_.count(index)) return nullptr;
    auto* action = new QAction(menu_);
    action->setObjectName(QStringLiteral("%1(%2)").arg(name_).arg(index));
    // After the highest existing member: before the item that follows it in the menu.
    QAction* before = nullptr;
    if (!items_.empty()) {
        const QList<QAction*> actions = menu_->actions();
        const qsizetype at = actions.indexOf(items_.rbegin()->second);
        // If the highest member is the menu's last action, or is no longer in the menu, before
        // stays null and insertAction appends.
        if (at >= 0 && at + 1 < actions.size()) before = actions[at + 1];
    }
    menu_->insertAction(before, action);
    items_[index] = action;
    // The index is captured by value, so each action reports its own member number.
    connect(action, &QAction::triggered, this, [this, index] { emit triggered(index); });
    return action;
}

void MenuItemArray::remove(int index) {
    if (index == 0) return;
    auto it = items_.find(index);
    if (it == items_.end()) return;
    // Deleting the action also takes it out of the menu.
    delete it->second;
    items_.erase(it);
}

void setMenuShown(QMenu* menu, bool shown) {
    menu->menuAction()->setVisible(shown);
}

bool menuShown(const QMenu* menu) {
    return menu->menuAction()->isVisible();
}

} // namespace kelvo::platform
