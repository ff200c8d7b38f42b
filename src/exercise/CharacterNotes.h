#pragma once
// Small figures at the top right of characters of a text box, drawn over the text: notes
// that are no part of it (编码提示's pick keys). A clear widget laid over the box's
// viewport, so the box's text, formats and selection know nothing of them.

#include <QWidget>
#include <utility>
#include <vector>

class QTextEdit;

namespace kelvo::exercise {

class CharacterNotes : public QWidget {
    Q_OBJECT
public:
    using Note = std::pair<int, QString>; // a character's position, the note

    // The notes over `box`, laid over it on first use.
    static CharacterNotes& of(QTextEdit& box);
    // The size notes are drawn at beside text in `font`: small, but read.
    static double pointSize(const QFont& font);

    // Replaces the notes (none: nothing drawn).
    void setNotes(std::vector<Note> notes);
    const std::vector<Note>& notes() const { return notes_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CharacterNotes(QTextEdit& box);

    QTextEdit& box_;
    std::vector<Note> notes_; // sorted by position
};

} // namespace kelvo::exercise
