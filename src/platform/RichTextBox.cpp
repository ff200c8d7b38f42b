#include "RichTextBox.h"

#include "QtText.h"
#include "VirtualKeys.h"
#include "core/text/Cp936.h"
#include "core/text/Encoding.h"

#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <climits>

namespace kelvo::platform {
namespace {

// Line breaks of any kind become "\n", as the box holds them.
QString normaliseBreaks(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (quiet_ == 0) emit Change();
    });
}

int RichTextBox::length() const {
    return document()->characterCount() - 1;
}

QString RichTextBox::Text() const {
    if (displayBreaks_.empty()) return toPlainText();
    return fromDocument(document()->toRawText(), 0);
}

void RichTextBox::setText(const QString& text) {
    displayBreaks_.clear();
    setPlainText(normaliseBreaks(text));
}

void RichTextBox::clear() {
    displayBreaks_.clear();
    QTextEdit::clear();
}

void RichTextBox::setDisplayBreaks(std::vector<int> positions) {
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    const int start = SelStart(), selLength = SelLength();
    // Replaces one character, keeping its format; the layout runs once at the end.
    auto replaceAt = [this](int p, QChar c) {
        QTextCursor cursor(document());
        cursor.setPosition(p);
        cursor.setPosition(p + 1, QTextCursor::KeepAnchor);
        const QTextCharFormat format = cursor.charFormat();
        cursor.insertText(QString(c), format);
    };
    ++quiet_;
    QTextCursor block(document());
    block.beginEditBlock();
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
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\n'))
            text[i] =
                isDisplayBreak(start + static_cast<int>(i)) ? QLatin1Char(' ') : QLatin1Char('\n');
    }
    return text;
}

QChar RichTextBox::charAt(int position) const {
    if (position < 0 || position >= length()) return QChar();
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

void RichTextBox::setSelItalic(bool italic) {
    QTextCharFormat f;
    f.setFontItalic(italic);
    mergeFormat(f);
}

void RichTextBox::setSelFontName(const QString& name) {
    QTextCharFormat f;
    f.setFontFamilies({name});
    mergeFormat(f);
}

void RichTextBox::setSelFontSize(double points) {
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

void RichTextBox::setSelUnderline(bool underline) {
    QTextCharFormat f;
    f.setFontUnderline(underline);
    mergeFormat(f);
}

bool RichTextBox::LoadFile(const QString& path, files::ReadError* error) {
    const files::FileBytes read =
        files::readFileBytes(std::filesystem::path(path.toStdString()), kMaxTextFileBytes);
    if (error) *error = read.error;
    if (!read.ok()) return false;
    setText(toQString(text::decodeArticle(read.bytes).text));
    return true;
}

void RichTextBox::truncate(int length) {
    if (length < 0 || length >= this->length()) return;
    QTextCursor cursor(document());
    cursor.setPosition(length);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

bool RichTextBox::SaveFile(const QString& path, FileKind kind) const {
    if (kind != FileKind::PlainText) return false;
    QString content = Text();
    content.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const std::string bytes = text::encodeCp936(toU16(content));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
           static_cast<qint64>(bytes.size());
}

bool RichTextBox::Find(const QString& text) {
    const QTextCursor c = textCursor();
    const int from = c.selectionStart();
    const int to = c.hasSelection() ? c.selectionEnd() : length();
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
    return std::max(0, maxLength_ - (length() - (c.selectionEnd() - c.selectionStart())));
}

void RichTextBox::insertTyped(const QString& text) {
    const QString fitting = text.left(room());
    if (!fitting.isEmpty()) textCursor().insertText(fitting);
}

void RichTextBox::keyPressEvent(QKeyEvent* event) {
    KeyArgs key{virtualKeyOf(*event), shiftStateOf(*event)};
    if (key.keyCode != 0) {
        emit KeyDown(key);
        if (key.keyCode == 0) {
            event->accept();
            return;
        }
    }
    const QString text = event->text();
    const bool character =
        text.size() == 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (character) {
        int code = text.at(0).unicode();
        const int typed = code;
        emit KeyPress(code);
        if (code == 0) {
            event->accept();
            return;
        }
        if (code != typed) {
            insertTyped(QString(QChar(code)));
            event->accept();
            return;
        }
        if (code >= 0x20 && room() == 0) {
            event->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextBox::keyReleaseEvent(QKeyEvent* event) {
    KeyArgs key{virtualKeyOf(*event), shiftStateOf(*event)};
    emit KeyUp(key);
    QTextEdit::keyReleaseEvent(event);
}

void RichTextBox::inputMethodEvent(QInputMethodEvent* event) {
    // A system input method's commit arrives as one insertion: one Change.
    const bool commit = !event->commitString().isEmpty();
    if (maxLength_ != 0 && event->commitString().size() > room()) {
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(event->commitString().left(room()), event->replacementStart(),
                            event->replacementLength());
        QTextEdit::inputMethodEvent(&cut);
    } else {
        QTextEdit::inputMethodEvent(event);
    }
    // The input method keeps the key that committed; its release is reported here
    // so that whatever waits for a key release sees the committed text.
    if (commit) {
        KeyArgs key{0, 0};
        emit KeyUp(key);
    }
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText()) insertTyped(normaliseBreaks(source->text()));
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier) shift |= kShiftMask;
    if (event->modifiers() & Qt::ControlModifier) shift |= kCtrlMask;
    if (event->modifiers() & Qt::AltModifier) shift |= kAltMask;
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
