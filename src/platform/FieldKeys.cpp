/*
 * Both behaviours are event filters owned by the field, so they are destroyed with it; the free
 * functions only create them.
 */
#include "FieldKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace kelvo::platform {

namespace {

class TypingFilter : public QObject {
public:
    TypingFilter(QWidget* field, std::function<bool(QChar)> keep)
        : QObject(field), keep_(std::move(keep)) {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys with Ctrl or Meta held are shortcuts and always pass.
        if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
        // Backspace is blocked only when keep refuses '\b'.
        if (key->key() == Qt::Key_Backspace) return !keep_(QChar(u'\b'));
        const QString typed = key->text();
        // Keys with no text or a non-printable first character, such as Delete, arrows or Enter,
        // pass untouched.
        if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
        // A key whose text holds several characters is dropped whole if keep refuses any one of
        // them.
        for (QChar c : typed)
            if (!keep_(c)) return true;
        return false;
    }

private:
    std::function<bool(QChar)> keep_;
};

class HoverFocus : public QObject {
public:
    explicit HoverFocus(QWidget* field) : QObject(field), field_(field) {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Enter && field_->isEnabled())
            field_->setFocus(Qt::MouseFocusReason);
        // Always false, so the field still gets its own Enter event.
        return false;
    }

private:
    QWidget* field_;
};

} // namespace

void filterTyping(QWidget* field, std::function<bool(QChar typed)> keep) {
    new TypingFilter(field, std::move(keep));
}

void takeFocusOnHover(QWidget* field) {
    new HoverFocus(field);
}

} // namespace kelvo::platform
