#include "UserPrompts.h"

#include "FontChooser.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>

namespace kelvo::platform {
namespace {

// Our message boxes open while the learner is typing; a code letter, digit or Space
// typed on must not answer them. Enter, Esc, Tab, Alt+letter and clicks still do.
class TypingGuard : public QObject {
public:
    explicit TypingGuard(QMessageBox& box) : QObject(&box) {
        box.installEventFilter(this);
        for (QAbstractButton* button : box.findChildren<QAbstractButton*>())
            button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return false;
        default: return !key->text().isEmpty();
        }
    }
};

} // namespace

void DialogPrompts::message(QWidget* owner, const QString& text, bool information) {
    QMessageBox box(information ? QMessageBox::Information : QMessageBox::NoIcon,
                    QStringLiteral("Kelvo"), text, QMessageBox::Ok, owner);
    TypingGuard guard(box);
    box.exec();
}

Answer DialogPrompts::askYesNoCancel(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kelvo"), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
    box.setDefaultButton(QMessageBox::Yes);
    TypingGuard guard(box);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

std::optional<QString> DialogPrompts::openFile(QWidget* owner, const QString& title,
                                               const QString& folder, const QString& filter) {
    QString path = QFileDialog::getOpenFileName(owner, title, folder, filter);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

std::optional<QString> DialogPrompts::saveFile(QWidget* owner, const QString& title,
                                               const QString& folder, const QString& filter) {
    QString path = QFileDialog::getSaveFileName(owner, title, folder, filter);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

std::optional<FontChoice> DialogPrompts::chooseFont(QWidget* owner, const FontChoice& initial) {
    FontChooser chooser(owner, initial);
    if (chooser.exec() != QDialog::Accepted) return std::nullopt;
    return chooser.choice();
}

std::optional<QColor> DialogPrompts::chooseColor(QWidget* owner, const QColor& initial) {
    QColor color = QColorDialog::getColor(initial, owner, QStringLiteral("颜色"));
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

} // namespace kelvo::platform
