/*
 * Gives each painted key of a KeyPicture an accessible child of its own. A KeyAccessible holds a
 * guarded pointer to the picture and a key index, and it reads the key's name, marks and box from
 * the picture at every query. KeyPictureAccessible wraps the picture widget. It makes a key child
 * the first time that child is asked for, registers it so its id stays stable, and deletes all of
 * them when it is destroyed. A factory, installed once, builds the wrapper for KeyPicture objects
 * only, and announceKeyChange raises events only while accessibility is active.
 */
#include "KeyPictureAccessible.h"

#include "KeyPicture.h"
#include "core/keyboard/Fingers.h"
#include "core/keyboard/HintLabels.h"
#include "core/keyboard/KeyNames.h"
#include "platform/QtText.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <map>
#include <optional>

namespace kelvo::keyboard {

namespace {

using platform::toQString;

// A key's interface has no QObject of its own; it answers through the key index, so it follows
// mark changes without being told, and it turns invalid once setKeys drops its key.
class KeyAccessible : public QAccessibleInterface {
public:
    KeyAccessible(KeyPicture* picture, int index) : picture_(picture), index_(index) {}

    int key() const { return index_; }

    // QPointer turns null when the picture is destroyed; every query below checks this first and
    // returns empty or invalid.
    bool isValid() const override { return picture_ && picture_->hasKey(index_); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return picture_ ? picture_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        // The parent is the picture's own interface, the KeyPictureAccessible built by the factory
        // below.
        return picture_ ? QAccessible::queryAccessibleInterface(picture_.data()) : nullptr;
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QAccessible::Role role() const override { return QAccessible::Button; }

    // Name gives the key's name. Description joins up to three parts with a full-width comma; for
    // example, if hintPositions yields 2 and 5 for a greyed key while zones are shown, it gives
    // the hint phrase with "2、5", then the finger name, then the greyed phrase.
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return toQString(keyName(index_));
        if (t != QAccessible::Description) return {};
        QStringList parts;
        const std::vector<int> positions = hintPositions(picture_->label(index_));
        if (!positions.empty()) {
            QStringList numbers;
            for (const int position : positions)
                numbers << QString::number(position);
            parts << QStringLiteral("提示第 %1 键").arg(numbers.join(QStringLiteral("、")));
        }
        if (picture_->zonesShown()) {
            const std::u16string_view finger = fingerName(picture_->fingerOf(index_));
            // An empty finger name adds no part.
            if (!finger.empty()) parts << toQString(std::u16string(finger));
        }
        if (picture_->greyed(index_)) parts << QStringLiteral("还没有练到");
        return parts.join(QStringLiteral("，"));
    }

    QRect rect() const override {
        if (!isValid()) return {};
        const QRect box = picture_->keyBox(index_);
        // keyBox is in picture pixels, so its corner is mapped to screen coordinates and the size
        // is kept.
        return QRect(picture_->mapToGlobal(box.topLeft()), box.size());
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.invisible = !picture_->isVisible();
        s.pressed = picture_->pressed(index_);
        s.selectable = true;
        // Marks map to standard states: held is pressed, hinted is selected and greyed is
        // disabled.
        s.selected = picture_->hinted(index_);
        s.disabled = picture_->greyed(index_);
        return s;
    }

private:
    QPointer<KeyPicture> picture_;
    int index_;
};

class KeyPictureAccessible : public QAccessibleWidget {
public:
    explicit KeyPictureAccessible(KeyPicture* picture)
        : QAccessibleWidget(picture, QAccessible::Grouping) {}
    ~KeyPictureAccessible() override {
        for (const auto& [key, id] : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }
    KeyPictureAccessible(const KeyPictureAccessible&) = delete;
    KeyPictureAccessible& operator=(const KeyPictureAccessible&) = delete;

    // Children follow keys() order, so a child's index is the key's position there, which
    // indexOfChild and announceKeyChange rely on.
    int childCount() const override { return static_cast<int>(picture()->keys().size()); }

    QAccessibleInterface* child(int index) const override {
        const auto& keys = picture()->keys();
        if (index < 0 || index >= static_cast<int>(keys.size())) return nullptr;
        // The cache is keyed by key index, not by position, so a key keeps its id when setKeys
        // reorders the keys; an id whose key has left the layout stays in the map and reports
        // itself invalid.
        const int key = keys[static_cast<std::size_t>(index)].Index;
        // One interface a key, made when first asked for and kept: a screen reader holds
        // on to the ids it was given.
        auto it = ids_.find(key);
        if (it == ids_.end()) {
            auto* made = new KeyAccessible(picture(), key);
            it = ids_.emplace(key, QAccessible::registerAccessibleInterface(made)).first;
        }
        return QAccessible::accessibleInterface(it->second);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        // Interfaces that are not key children give -1, and so does a key no longer in the layout.
        const auto* key = dynamic_cast<const KeyAccessible*>(child);
        if (key == nullptr) return -1;
        const std::optional<std::size_t> position = picture()->positionOf(key->key());
        return position ? static_cast<int>(*position) : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        // x and y are screen coordinates; the first key in keys() order whose box holds the point
        // wins where boxes overlap.
        const QPoint at = picture()->mapFromGlobal(QPoint(x, y));
        const auto& keys = picture()->keys();
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (picture()->keyBox(keys[i].Index).contains(at)) return child(static_cast<int>(i));
        return nullptr;
    }

    QString text(QAccessible::Text t) const override {
        // Texts other than Description come from the base class, which reads the widget's
        // accessible name.
        if (t != QAccessible::Description) return QAccessibleWidget::text(t);
        // "提示：G，G，F" as the code is typed; a held key follows.
        QStringList parts;
        QStringList hinted;
        for (const int key : picture()->hintOrder())
            hinted << toQString(keyName(key));
        if (!hinted.isEmpty())
            parts << QStringLiteral("提示：") + hinted.join(QStringLiteral("，"));
        QStringList held;
        // Held keys are listed in keys() order, not in the order they were pressed.
        for (const KeyRecord& key : picture()->keys())
            if (picture()->pressed(key.Index)) held << toQString(keyName(key.Index));
        if (!held.isEmpty()) parts << QStringLiteral("按下：") + held.join(QStringLiteral("，"));
        return parts.join(QStringLiteral("；"));
    }

private:
    // The static_cast holds because the factory builds this wrapper only for a KeyPicture.
    KeyPicture* picture() const { return static_cast<KeyPicture*>(widget()); }

    // Mutable because the const child() fills it on demand.
    mutable std::map<int, QAccessible::Id> ids_;
};

QAccessibleInterface* keyPictureFactory(const QString& className, QObject* object) {
    // Any other class name gives null, so Qt falls back to its other factories.
    if (className != QLatin1String(KeyPicture::staticMetaObject.className())) return nullptr;
    auto* picture = qobject_cast<KeyPicture*>(object);
    return picture ? new KeyPictureAccessible(picture) : nullptr;
}

} // namespace

void installKeyPictureAccessibility() {
    // The function-local static runs its initializer once, so repeated calls install the factory
    // only once.
    static const bool installed = [] {
        QAccessible::installFactory(keyPictureFactory);
        return true;
    }();
    (void)installed;
}

void announceKeyChange(KeyPicture* picture, int index, QAccessible::State changed) {
    if (!QAccessible::isActive()) return;
    // The state event goes only to a key in the layout, while the description event on the picture
    // is always sent.
    if (const std::optional<std::size_t> position = picture->positionOf(index)) {
        QAccessibleStateChangeEvent event(picture, changed);
        event.setChild(static_cast<int>(*position));
        QAccessible::updateAccessibility(&event);
    }
    QAccessibleEvent description(picture, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

} // namespace kelvo::keyboard
