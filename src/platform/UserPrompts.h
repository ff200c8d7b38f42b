#pragma once
// Message boxes and choosers, behind an interface so tests can answer them.

#include "FontChoice.h"

#include <QColor>
#include <QString>
#include <optional>

class QFileDialog;

class QWidget;

namespace kelvo::platform {

enum class Answer { Yes, No, Cancel };

class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    virtual void message(QWidget* owner, const QString& text, bool information) = 0;
    virtual Answer askYesNoCancel(QWidget* owner, const QString& text) = 0;
    // An existing file, or nothing when cancelled.
    virtual std::optional<QString> openFile(QWidget* owner, const QString& title,
                                            const QString& folder, const QString& filter) = 0;
    virtual std::optional<QString> saveFile(QWidget* owner, const QString& title,
                                            const QString& folder, const QString& filter) = 0;
    // A face with its effects and colour, or nothing when cancelled.
    virtual std::optional<FontChoice> chooseFont(QWidget* owner, const FontChoice& initial) = 0;
    virtual std::optional<QColor> chooseColor(QWidget* owner, const QColor& initial) = 0;
    // Whether the program is ending (the desktop session closes it): nothing is asked any
    // more, and what would have been asked is decided without the learner.
    virtual bool ending() const { return false; }
};

// The real dialogs.
class DialogPrompts : public UserPrompts {
public:
    void message(QWidget* owner, const QString& text, bool information) override;
    Answer askYesNoCancel(QWidget* owner, const QString& text) override;
    std::optional<QString> openFile(QWidget* owner, const QString& title, const QString& folder,
                                    const QString& filter) override;
    std::optional<QString> saveFile(QWidget* owner, const QString& title, const QString& folder,
                                    const QString& filter) override;
    std::optional<FontChoice> chooseFont(QWidget* owner, const FontChoice& initial) override;
    std::optional<QColor> chooseColor(QWidget* owner, const QColor& initial) override;
    bool ending() const override;

    // Room for a file's name, size, kind and date, in pixels.
    static constexpr int kFileDialogWidth = 860;
    static constexpr int kFileDialogHeight = 500;

private:
    static std::optional<QString> runFileDialog(QFileDialog& dialog);
};

} // namespace kelvo::platform
