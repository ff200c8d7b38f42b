#pragma once
// A rich-text box with the operations the program's text lines rely on: plain text,
// selection by position and length (positions count UTF-16 units from 0, a line
// break counts 1), selection formats that with an empty selection apply to the text
// typed next, a maximum length, its runs of text and format in and out (for the
// reports), and key events as virtual-key codes that a handler can consume.

#include "core/rtf/Rtf.h"
#include "core/text/CommitGate.h"

#include <QColor>
#include <QTextEdit>
#include <vector>

namespace kelvo::platform {

// A key-down or key-up: the handler may set `keyCode` to 0 to consume the key, and say
// in `typed` what the consumed key types instead (an input method's pick).
struct KeyArgs {
    int keyCode = 0;
    int shift = 0;
    QString typed;
};

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    QString Text() const;
    void setText(const QString& text);
    // The text in one format, set in one change: formatting it afterwards would lay a long
    // text out a second time, all at once, where Qt lays out a new text a part at a time.
    void setText(const QString& text, const QTextCharFormat& format);
    // Removes all text and formatting.
    void clear();
    // Holds the spaces at `positions` as paragraph breaks, so a long one-line text is
    // laid out in short blocks and a restyle costs what one block costs. Text,
    // positions and selections still read as the plain text; formats, caret and
    // selection stay. Breaks put where the text would wrap anyway cannot be seen.
    void setDisplayBreaks(std::vector<int> positions);
    // The character at `position` as the plain text holds it; 0 outside the text.
    QChar charAt(int position) const;
    int documentLength() const { return length(); }

    int SelStart() const;
    // A value past the end puts the caret at the end.
    void setSelStart(long long start);
    // Read back, a selection that starts at or past the end has length 0.
    int SelLength() const;
    // A length past the end selects up to the end.
    void setSelLength(long long length);
    QString SelText() const;
    // Replaces the selection, leaves the caret after the text, raises one Change.
    void setSelText(const QString& text);

    // Formats of the selection; with an empty selection, of the text typed next.
    // Setting a format raises no Change.
    QColor SelColor() const;
    void setSelColor(const QColor& color);
    void setSelBold(bool bold);
    void setSelFontSize(double points);
    void setSelStrikeThru(bool strike);
    // Several formats at once: one change of the document instead of one each.
    void setSelFormat(const QTextCharFormat& format);

    // 0: no limit.
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int length) { maxLength_ = length < 0 ? 0 : length; }

    // Keeps the first `length` characters, removes the rest (one edit).
    void truncate(int length);
    // The content as styled runs: paragraphs end in "\n" (a display break reads as the
    // space it stands for); a run's colour is the stored form (0x00BBGGRR).
    rtf::Document runs() const;
    // Replaces the content by the runs; the caret goes to the start.
    void setRuns(const rtf::Document& runs);

    // While refused, a paste or a drop puts nothing into the box.
    void setPasteRefused(bool refused) { pasteRefused_ = refused; }
    bool pasteRefused() const { return pasteRefused_; }
    // Searches the current selection and selects the first match; false if none.
    bool Find(const QString& text);
    // Inserts at the caret as typing does (replacing the selection, within the
    // maximum length): one change.
    void insertTyped(const QString& text);
    // A system input method's composition in progress is dropped: the method is
    // reset and the letters shown go.
    void dropComposition();
    // While refused, text a system input method commits is not taken: fcitx5 commits
    // what it was composing when it is reset and when the focus leaves the line, IBus
    // when the focus leaves. (What a method commits into the line after the focus left
    // it while composing is never taken.)
    void refuseCommits(bool refuse) { commits_.refuse(refuse); }
    // While a prompt stands over the exercise, the desktop's method's open composition is
    // committed as the method makes it (IBus: what it showed; fcitx5's bare letters are no
    // commit) and held, with whatever else it commits until the hold ends: then typed, as if
    // committed at that moment, or thrown away.
    void holdComposition();
    void endHold(bool typeHeld);
    // A system input method is composing on this line.
    bool composing() const { return composing_; }

signals:
    // The text changed; a composition shown or dropped by a system input method,
    // or a format, is no change of the text.
    void Change();
    // A system input method began composing on this line ...
    void compositionStarted();
    // ... and stopped: it committed, or the composition was dropped.
    void compositionEnded();
    // A system input method committed text into this line.
    void committedByInputMethod();
    void KeyDown(kelvo::platform::KeyArgs& key);
    // `typed` is the key's character: the handler may empty it to suppress it, or replace
    // it with what the key types instead (an input method's commit and a mark after it).
    // The line inserts the answer itself, as one change.
    void KeyPress(QString& typed);
    // Also after a system input method's commit, with key code 0.
    void KeyUp(kelvo::platform::KeyArgs& key);
    void MouseUp(int button, int shift);
    // A file was dropped on the line: it is not typed into it.
    void fileDropped(const QString& path);
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // A run of this many characters with no break between them (no space, no Chinese)
    // is wrapped anywhere: Qt looks for a word's end at every line of such a run,
    // which costs time growing with the square of its length (a 1 MB run: a minute).
    static constexpr int kLongestWord = 200;

private:
    int length() const;
    // Wraps anywhere while the box holds a run longer than kLongestWord.
    void wrapFor(const QString& text);
    void mergeFormat(const QTextCharFormat& format);
    // Room left under the maximum length, after replacing the selection.
    int room() const;

    QString fromDocument(QString text, int start) const;
    bool isDisplayBreak(int position) const;

    int maxLength_ = 0;
    bool pasteRefused_ = false;
    int quiet_ = 0;                  // format changes in progress: no Change
    std::vector<int> displayBreaks_; // positions of breaks that stand for a space
    bool composing_ = false;
    text::CommitGate commits_;
};

} // namespace kelvo::platform
