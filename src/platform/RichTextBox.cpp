/*
 * Implements a QTextEdit whose content is read and addressed as plain text by position. Inside,
 * chosen spaces may be swapped for paragraph separators (display breaks) so that a long line lays
 * out in blocks. fromDocument turns those separators back into spaces on every read, so positions
 * and text look unchanged to callers. The quiet_ counter keeps Change from firing during format
 * merges, break swaps and updates that only change a composition. Key, input-method and drop
 * events become signals whose arguments handlers may rewrite. Text that is typed, pasted or
 * committed is cut to the maximum length by room() before it is inserted.
 */
#include "RichTextBox.h"

#include "DroppedFiles.h"
#include "KeyHandling.h"
#include "QtKeyEvents.h"
#include "QtText.h"
#include "TextRuns.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <climits>
#include <utility>

namespace kelvo::platform {
namespace {

// Line breaks of any kind become "\n", as the box holds them.
QString normaliseBreaks(QString text) {
    // "\r\n" is replaced before a lone '\r', so a Windows break yields one '\n' and not two:
    // "a\r\nb" becomes "a\nb".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    // Any document edit raises Change unless a quiet section is open. The counter nests, so Change
    // stays silent until every open section has closed.
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (quiet_ == 0) emit Change();
    });
}

int RichTextBox::length() const {
    // characterCount includes the document's closing paragraph separator, so an empty box has
    // length 0.
    return document()->characterCount() - 1;
}

QString RichTextBox::Text() const {
    // With no display breaks the plain text is already right. Otherwise the raw text is read so
    // that each separator's position can be checked.
    if (displayBreaks_.empty()) return toPlainText();
    return fromDocument(document()->toRawText(), 0);
}

void RichTextBox::setText(const QString& text) {
    displayBreaks_.clear();
    // The wrap mode is reset first, because wrapFor can only switch to wrapping anywhere and never
    // back.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    wrapFor(text);
    setPlainText(normaliseBreaks(text));
}

void RichTextBox::setText(const QString& text, const QTextCharFormat& format) {
    clear();
    wrapFor(text);
    // Qt gives a plain text the format of the cursor, in the edit that sets it: its layout
    // takes that as a new document, laid out a part at a time, with the cursor at its start.
    setCurrentCharFormat(format);
    setPlainText(normaliseBreaks(text));
}

void RichTextBox::clear() {
    displayBreaks_.clear();
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextEdit::clear();
}

void RichTextBox::wrapFor(const QString& text) {
    // Once the box wraps anywhere it stays that way until setText or clear. A text no longer than
    // kLongestWord cannot hold a run that is too long.
    if (wordWrapMode() == QTextOption::WrapAnywhere || text.size() <= kLongestWord) return;
    int run = 0;
    for (const QChar c : text) {
        // Qt may break at white space and between Chinese characters.
        const bool breaks = c.isSpace() || c.unicode() >= 0x2E80;
        // Counts the characters since the last break. With kLongestWord at 200, the 201st
        // character without a break switches the mode.
        run = breaks ? 0 : run + 1;
        if (run > kLongestWord) {
            setWordWrapMode(QTextOption::WrapAnywhere);
            return;
        }
    }
}

void RichTextBox::setDisplayBreaks(std::vector<int> positions) {
    // Sorted and deduplicated so that binary_search works, both here and in isDisplayBreak on the
    // stored list.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    // Each swap replaces one character with one, so positions do not move and the saved selection
    // can be put back unchanged.
    const int start = SelStart(), selLength = SelLength();
    // Replaces one character, keeping its format; the layout runs once at the end.
    auto replaceAt = [this](int p, QChar c) {
        QTextCursor cursor(document());
        cursor.setPosition(p);
        cursor.setPosition(p + 1, QTextCursor::KeepAnchor);
        const QTextCharFormat format = cursor.charFormat();
        cursor.insertText(QString(c), format);
    };
    // The swaps leave the plain text as it was, so they must not raise Change.
    ++quiet_;
    QTextCursor block(document());
    block.beginEditBlock();
    // Breaks that are no longer wanted go back to spaces first.
    for (int p : displayBreaks_)
        if (!std::binary_search(positions.begin(), positions.end(), p))
            replaceAt(p, QLatin1Char(' '));
    std::vector<int> kept;
    for (int p : positions) {
        if (std::binary_search(displayBreaks_.begin(), displayBreaks_.end(), p)) {
            kept.push_back(p);
        } else if (p > 0 && p < length() && document()->characterAt(p) == QLatin1Char(' ')) {
            replaceAt(p, QChar::ParagraphSeparator);
            kept.push_back(p);
        }
    }
    block.endEditBlock();
    --quiet_;
    // Only positions that hold a separator now are recorded, so isDisplayBreak never reports a
    // plain character.
    displayBreaks_ = std::move(kept);
    setSelStart(start);
    setSelLength(selLength);
}

bool RichTextBox::isDisplayBreak(int position) const {
    return std::binary_search(displayBreaks_.begin(), displayBreaks_.end(), position);
}

// Document text to plain text: display breaks read as the spaces they stand for,
// other paragraph breaks as line breaks.
QString RichTextBox::fromDocument(QString text, int start) const {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // start + i maps the index in this piece back to a document position. With a break
        // recorded at 5, a selection from 3 checks index 2 against 3 + 2 = 5.
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\n'))
            text[i] =
                isDisplayBreak(start + static_cast<int>(i)) ? QLatin1Char(' ') : QLatin1Char('\n');
    }
    return text;
}

QChar RichTextBox::charAt(int position) const {
    if (position < 0 || position >= length()) return QChar();
    // The one character goes through fromDocument so that a display break reads as a space.
    return fromDocument(QString(document()->characterAt(position)), position).at(0);
}

int RichTextBox::SelStart() const {
    return textCursor().selectionStart();
}

void RichTextBox::setSelStart(long long start) {
    QTextCursor c = textCursor();
    c.setPosition(static_cast<int>(std::clamp<long long>(start, 0, length())));
    setTextCursor(c);
}

int RichTextBox::SelLength() const {
    const QTextCursor c = textCursor();
    return c.selectionStart() >= length() ? 0 : c.selectionEnd() - c.selectionStart();
}

void RichTextBox::setSelLength(long long selLength) {
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    // The length counts from the selection's start, and a negative length counts as 0. Start 8
    // with length 10 in a 12-character text ends at 12.
    c.setPosition(
        static_cast<int>(std::clamp<long long>(start + std::max(0LL, selLength), start, length())),
        QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const {
    const QTextCursor c = textCursor();
    return fromDocument(c.selectedText(), c.selectionStart());
}

void RichTextBox::setSelText(const QString& text) {
    QTextCursor c = textCursor();
    c.beginEditBlock(); // one Change however much is replaced
    c.insertText(normaliseBreaks(text));
    c.endEditBlock();
    setTextCursor(c);
}

QColor RichTextBox::SelColor() const {
    return textCursor().charFormat().foreground().color();
}

void RichTextBox::mergeFormat(const QTextCharFormat& format) {
    // A format merge changes no text, so it runs quiet.
    ++quiet_;
    mergeCurrentCharFormat(format);
    --quiet_;
}

void RichTextBox::setSelFormat(const QTextCharFormat& format) {
    mergeFormat(format);
}

void RichTextBox::setSelColor(const QColor& color) {
    QTextCharFormat f;
    f.setForeground(color);
    mergeFormat(f);
}

void RichTextBox::setSelBold(bool bold) {
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    mergeFormat(f);
}

void RichTextBox::setSelFontSize(double points) {
    // A size of zero or below is ignored and the format is left as it was.
    if (points <= 0) return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeFormat(f);
}

void RichTextBox::setSelStrikeThru(bool strike) {
    QTextCharFormat f;
    f.setFontStrikeOut(strike);
    mergeFormat(f);
}

void RichTextBox::truncate(int length) {
    // A negative length, or one at or past the end, leaves the text as it is.
    if (length < 0 || length >= this->length()) return;
    QTextCursor cursor(document());
    cursor.setPosition(length);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

rtf::Document RichTextBox::runs() const {
    // The predicate lets runsOf write each display break as a space.
    return runsOf(*document(), [this](int position) { return isDisplayBreak(position); });
}

void RichTextBox::setRuns(const rtf::Document& runs) {
    clear();
    // The wrap mode is chosen from the runs' plain text before they are inserted.
    wrapFor(toQString(rtf::plainText(runs)));
    QTextCursor cursor(document());
    insertRuns(cursor, runs);
    moveCursor(QTextCursor::Start);
}

bool RichTextBox::Find(const QString& text) {
    const QTextCursor c = textCursor();
    const int from = c.selectionStart();
    const int to = c.hasSelection() ? c.selectionEnd() : length();
    // The search starts at the selection's start in the plain text. A match must end by the
    // selection's end, or by the text's end when nothing is selected. With a selection from 4 to
    // 10, a 3-character match at 8 ends at 11 and is refused.
    const int at = Text().indexOf(text, from);
    if (text.isEmpty() || at < 0 || at + text.size() > to) return false;
    QTextCursor found(document());
    found.setPosition(at);
    found.setPosition(at + static_cast<int>(text.size()), QTextCursor::KeepAnchor);
    setTextCursor(found);
    return true;
}

int RichTextBox::room() const {
    if (maxLength_ == 0) return INT_MAX;
    const QTextCursor c = textCursor();
    // The selection is replaced by the insert, so its characters count as free. A maximum of 10
    // with 9 characters, 3 of them selected, leaves 10 - (9 - 3) = 4.
    return std::max(0, maxLength_ - (length() - (c.selectionEnd() - c.selectionStart())));
}

void RichTextBox::insertTyped(const QString& text) {
    // Keeps only as many characters as room allows; with no limit, room is INT_MAX and the text
    // stays whole.
    const QString fitting = text.left(room());
    // A long run pasted in is wrapped anywhere; one typed grows a word at a time.
    wrapFor(fitting.size() > kLongestWord ? textCursor().block().text() + fitting : fitting);
    if (!fitting.isEmpty()) textCursor().insertText(fitting);
}

void RichTextBox::keyPressEvent(QKeyEvent* event) {
    const KeyHandlerScope handling;
    KeyArgs key{.keyCode = virtualKeyOf(*event), .shift = shiftStateOf(*event), .typed = {}};
    // Only keys with a virtual code reach KeyDown. A handler that sets keyCode to 0 consumes the
    // key, and its typed text, if any, is inserted instead.
    if (key.keyCode != 0) {
        emit KeyDown(key);
        if (key.keyCode == 0) {
            if (!key.typed.isEmpty()) insertTyped(key.typed);
            event->accept();
            return;
        }
    }
    const QString text = event->text();
    // Only a single character typed without Ctrl or Alt counts as typing; shortcuts go straight to
    // QTextEdit.
    const bool character =
        text.size() == 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (character) {
        QString typed = text;
        emit KeyPress(typed);
        // A handler that changed the character takes over: its answer is inserted in one change
        // (nothing if it emptied it), and the key goes no further.
        if (typed != text) {
            insertTyped(typed);
            event->accept();
            return;
        }
        // A full box refuses printable characters, but control characters such as Backspace still
        // reach QTextEdit.
        if (text.at(0).unicode() >= 0x20 && room() == 0) {
            event->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextBox::keyReleaseEvent(QKeyEvent* event) {
    const KeyHandlerScope handling;
    KeyArgs key{.keyCode = virtualKeyOf(*event), .shift = shiftStateOf(*event), .typed = {}};
    emit KeyUp(key);
    QTextEdit::keyReleaseEvent(event);
}

void RichTextBox::inputMethodEvent(QInputMethodEvent* event) {
    const KeyHandlerScope handling;
    // A box that is read but not typed into (the model text) takes nothing from an input
    // method, whatever the method sends it.
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    const bool composing = !event->preeditString().isEmpty();
    // The gate gets the commit, the preedit, and whether focus left the line while it was
    // composing, and returns the text to take.
    QString commit = toQString(commits_.take(
        toU16(event->commitString()), toU16(event->preeditString()), !hasFocus() && composing_));
    if (maxLength_ != 0 && commit.size() > room()) commit = commit.left(room());
    // Only the composition changes: the text stays as it was, so no Change.
    const bool textStays = commit.isEmpty() && event->replacementLength() == 0;
    // Said first: the check the commit raises may end the exercise.
    if (!commit.isEmpty()) emit committedByInputMethod();
    if (textStays) ++quiet_;
    // A commit kept whole passes through unchanged. Otherwise a copy with the same preedit and
    // attributes, but the cut commit, takes its place.
    if (commit == event->commitString()) {
        QTextEdit::inputMethodEvent(event);
    } else {
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(commit, event->replacementStart(), event->replacementLength());
        QTextEdit::inputMethodEvent(&cut);
    }
    if (textStays) --quiet_;
    // Compared with the previous event's state, so each start and end is signalled once.
    const bool started = composing && !composing_, ended = !composing && composing_;
    composing_ = composing;
    if (started) emit compositionStarted();
    if (ended) emit compositionEnded();
    // The input method keeps the key that committed; its release is reported here
    // so that whatever waits for a key release sees the committed text.
    if (!commit.isEmpty()) {
        KeyArgs key;
        emit KeyUp(key);
    }
}

void RichTextBox::dropComposition() {
    // The method is reset only while the line has focus.
    if (hasFocus()) QGuiApplication::inputMethod()->reset();
    if (!composing_) return;
    // The shown composition goes at once, whatever the method does later.
    composing_ = false;
    commits_.compositionDropped();
    emit compositionEnded();
    // An empty input-method event clears the shown preedit, and the open quiet section keeps that
    // from raising Change.
    QInputMethodEvent drop;
    ++quiet_;
    QTextEdit::inputMethodEvent(&drop);
    --quiet_;
}

void RichTextBox::holdComposition() {
    commits_.beginHold();
    // The commit is requested before dropComposition resets the method, so the hold can take the
    // committed text.
    if (composing_ && hasFocus()) QGuiApplication::inputMethod()->commit();
    dropComposition();
}

void RichTextBox::endHold(bool typeHeld) {
    QInputMethodEvent event;
    event.setCommitString(toQString(commits_.endHold()));
    // The held text goes through inputMethodEvent, so it is cut to the maximum length and
    // signalled as a live commit would be. With typeHeld false it is thrown away.
    if (typeHeld && !event.commitString().isEmpty()) inputMethodEvent(&event);
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return droppedFile(source).has_value() || QTextEdit::canInsertFromMimeData(source);
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    // A file manager's drop carries the file's path as text too: the file is meant.
    if (const std::optional<QString> file = droppedFile(source)) {
        emit fileDropped(*file);
        return;
    }
    // The refusal is checked after the file check, so a dropped file is still reported while
    // pasting is refused.
    if (pasteRefused_) {
        QApplication::beep();
        return;
    }
    // Pasted text goes through insertTyped, so it keeps to the maximum length and the long-run
    // wrapping.
    if (source && source->hasText()) insertTyped(normaliseBreaks(source->text()));
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier) shift |= kShiftMask;
    if (event->modifiers() & Qt::ControlModifier) shift |= kCtrlMask;
    if (event->modifiers() & Qt::AltModifier) shift |= kAltMask;
    // Right gives 2, middle gives 4, and left or any other button gives 1. The modifiers use the
    // same masks as key events.
    emit MouseUp(event->button() == Qt::RightButton    ? 2
                 : event->button() == Qt::MiddleButton ? 4
                                                       : 1,
                 shift);
}

void RichTextBox::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    emit GotFocus();
}

void RichTextBox::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    emit LostFocus();
}

} // namespace kelvo::platform
