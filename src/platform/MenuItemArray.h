#pragma once
// A run-time array of menu items: member 0 exists from the start, hidden and
// without caption, and is never removed; member i is created directly after the
// highest existing member (so before any later sibling) and can be removed again.
// Each member carries the object name "<name>(<i>)".

#include <QObject>
#include <QString>
#include <map>

class QAction;
class QMenu;

namespace kelvo::platform {

class MenuItemArray : public QObject {
    Q_OBJECT
public:
    MenuItemArray(QMenu* menu, const QString& name, QObject* parent = nullptr);

    QAction* item(int index) const; // nullptr when absent
    int count() const { return static_cast<int>(items_.size()); }
    int highestIndex() const;
    // Creates member `index`; nullptr when it exists already.
    QAction* create(int index);
    // Removes member `index` (member 0 stays).
    void remove(int index);

signals:
    void triggered(int index);

private:
    QMenu* menu_;
    QString name_;
    std::map<int, QAction*> items_;
};

// Sets an item's caption: "&" marks the access letter, "-" makes a separator.
void setCaption(QAction* item, const QString& caption);

// Shows or hides a submenu's entry in its parent.
void setMenuShown(QMenu* menu, bool shown);
bool menuShown(const QMenu* menu);

} // namespace kelvo::platform
