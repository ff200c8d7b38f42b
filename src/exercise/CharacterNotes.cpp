/*
 * Paints short notes beside characters of a QTextEdit from a clear child widget laid over its
 * viewport. of() returns the box's one direct CharacterNotes child, creating it on first use.
 * setNotes sorts the notes by position, shows the widget only when there are notes, and repaints.
 * The viewport's event filter keeps the geometry matched. paintEvent draws only the notes between
 * the first and last visible character positions.
 */
#include "CharacterNotes.h"

#include <QEvent>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

namespace kelvo::exercise {

CharacterNotes::CharacterNotes(QTextEdit& box) : QWidget(&box), box_(box) {
    setObjectName(QStringLiteral("characterNotes"));
    // Clicks, the caret and the focus stay the text's.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(box.viewport()->geometry());
    box.viewport()->installEventFilter(this);
    hide();
}

CharacterNotes& CharacterNotes::of(QTextEdit& box) {
    // Only direct children are searched, so each box gets at most one notes widget.
    if (auto* notes = box.findChild<CharacterNotes*>(QString(), Qt::FindDirectChildrenOnly))
        return *notes;
    // The constructor parents it to the box, so Qt deletes it along with the box.
    return *new CharacterNotes(box);
}

double CharacterNotes::pointSize(const QFont& font) {
    constexpr double kShare = 0.6, kSmallest = 8.0;
    // A 12 pt text gives 7.2, which is raised to 8; a 20 pt text gives 12.
    return std::max(kSmallest, font.pointSizeF() * kShare);
}

void CharacterNotes::setNotes(std::vector<Note> notes) {
    std::sort(notes.begin(), notes.end(),
              [](const Note& a, const Note& b) { return a.first < b.first; });
    notes_ = std::move(notes);
    setVisible(!notes_.empty());
    if (!notes_.empty()) raise();
    update();
}

bool CharacterNotes::eventFilter(QObject* watched, QEvent* event) {
    // The text's viewport moves and sizes with the box's frame and scroll bars.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        setGeometry(box_.viewport()->geometry());
    return QWidget::eventFilter(watched, event);
}

void CharacterNotes::paintEvent(QPaintEvent*) {
    const QWidget& view = *box_.viewport();
    // Only the notes of the characters in view are placed.
    const int first = box_.cursorForPosition(QPoint(0, 0)).position();
    const int last = box_.cursorForPosition(QPoint(view.width(), view.height())).position();
    // lower_bound relies on notes_ being sorted by position, which setNotes ensures.
    auto note = std::lower_bound(notes_.begin(), notes_.end(), first,
                                 [](const Note& n, int position) { return n.first < position; });
    QPainter painter(this);
    QFont small = box_.font();
    small.setPointSizeF(pointSize(box_.font()));
    painter.setFont(small);
    painter.setPen(box_.palette().color(QPalette::Text));
    QTextCursor at(box_.document());
    // characterCount counts the final paragraph separator, so end is the last position a cursor
    // may take.
    const int end = box_.document()->characterCount() - 1;
    for (; note != notes_.end() && note->first <= last; ++note) {
        // The position after the noted character, so the caret's left edge is that character's
        // right edge. A note at 5 puts the caret at 6, and the note is drawn ending there, near
        // the character's top.
        at.setPosition(std::min(note->first + 1, end));
        // The caret's rectangle is in the viewport's coordinates, which are this widget's.
        const QRect caret = box_.cursorRect(at);
        painter.drawText(
            QPoint(caret.left() - painter.fontMetrics().horizontalAdvance(note->second),
                   caret.top() + painter.fontMetrics().ascent() - 2),
            note->second);
    }
}

} // namespace kelvo::exercise
