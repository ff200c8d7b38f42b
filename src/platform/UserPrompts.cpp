#include "UserPrompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

namespace kelvo::platform {

void DialogPrompts::message(QWidget* owner, const QString& text, bool information) {
    QMessageBox box(information ? QMessageBox::Information : QMessageBox::NoIcon,
                    QStringLiteral("Kelvo"), text, QMessageBox::Ok, owner);
    box.exec();
}

Answer DialogPrompts::askYesNoCancel(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kelvo"), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
    box.setDefaultButton(QMessageBox::Yes);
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

std::optional<QFont> DialogPrompts::chooseFont(QWidget* owner, const QFont& initial) {
    bool ok = false;
    QFont font = QFontDialog::getFont(&ok, initial, owner);
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

std::optional<QColor> DialogPrompts::chooseColor(QWidget* owner, const QColor& initial) {
    QColor color = QColorDialog::getColor(initial, owner);
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

} // namespace kelvo::platform
