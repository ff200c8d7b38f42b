#include "UserPrompts.h"

#include "FontChooser.h"
#include "KeyHandling.h"
#include "TerminationSignals.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QTreeView>
#include <algorithm>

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

// Qt's file list writes sizes and dates in the desktop's language; a learner on an
// English desktop would read "161 bytes" and "13 Dec 2026". These columns are written
// in Chinese, as the rest of the program is.
class ChineseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case kSizeColumn:
            if (files->isDir(source)) break;
            return chinese().formattedDataSize(files->size(source));
        case kDateColumn:
            return chinese().toString(files->lastModified(source), QLocale::ShortFormat);
        default: break;
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    static QLocale chinese() { return QLocale(QLocale::Chinese, QLocale::China); }
    static constexpr int kSizeColumn = 1;
    static constexpr int kDateColumn = 3;
};

} // namespace

// Once the program is ending, nothing waits for an answer: each question is left
// unanswered, as if cancelled.

void DialogPrompts::message(QWidget* owner, const QString& text, bool information) {
    if (programEnding()) return;
    QMessageBox box(information ? QMessageBox::Information : QMessageBox::NoIcon,
                    QStringLiteral("Kelvo"), text, QMessageBox::Ok, owner);
    TypingGuard guard(box);
    runModal(box);
}

Answer DialogPrompts::askYesNoCancel(QWidget* owner, const QString& text) {
    if (programEnding()) return Answer::Cancel;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kelvo"), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
    box.setDefaultButton(QMessageBox::Yes);
    TypingGuard guard(box);
    switch (runModal(box)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

std::optional<QString> DialogPrompts::openFile(QWidget* owner, const QString& title,
                                               const QString& folder, const QString& filter) {
    QFileDialog dialog(owner, title, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return runFileDialog(dialog);
}

std::optional<QString> DialogPrompts::saveFile(QWidget* owner, const QString& title,
                                               const QString& folder, const QString& filter) {
    QFileDialog dialog(owner, title, folder, filter);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return runFileDialog(dialog);
}

std::optional<QString> DialogPrompts::runFileDialog(QFileDialog& dialog) {
    if (programEnding()) return std::nullopt;
    dialog.setProxyModel(new ChineseFileColumns(&dialog));
    // Qt's own dialog opens too narrow for the size, kind and date of a file in Chinese
    // ("纯…档", "2026/1…"): those columns take what their content needs, the name the rest.
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.resize(std::max(dialog.width(), kFileDialogWidth),
                      std::max(dialog.height(), kFileDialogHeight));
    }
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

std::optional<FontChoice> DialogPrompts::chooseFont(QWidget* owner, const FontChoice& initial) {
    if (programEnding()) return std::nullopt;
    FontChooser chooser(owner, initial);
    if (runModal(chooser) != QDialog::Accepted) return std::nullopt;
    return chooser.choice();
}

std::optional<QColor> DialogPrompts::chooseColor(QWidget* owner, const QColor& initial) {
    if (programEnding()) return std::nullopt;
    QColorDialog dialog(initial, owner);
    dialog.setWindowTitle(QStringLiteral("颜色"));
    if (runModal(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return dialog.selectedColor();
}

bool DialogPrompts::ending() const {
    return programEnding();
}

} // namespace kelvo::platform
