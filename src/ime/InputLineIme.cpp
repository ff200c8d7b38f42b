/*
 * Connects the internal input method to the main window's input line. Key-down and key-press
 * events of the text box pass through InternalInput first, and the method writes back through this
 * class's InputSurface overrides to the code button, the candidate label and the text box. The
 * panes, the menu and the exercise state are borrowed by reference and must outlive this object.
 * Clicks on the candidate label or the status picture pop up the methods' menu.
 */
#include "InputLineIme.h"

#include "core/exercise/ExerciseState.h"
#include "platform/Desktop.h"
#include "platform/QtText.h"
#include "platform/RichTextBox.h"
#include "shell/MainMenu.h"
#include "shell/MainPanes.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace kelvo::imeui {

using platform::toQString;
using platform::toU16;

InputLineIme::InputLineIme(shell::MainPanes& panes, shell::MainMenu& menu, ime::IMEDriver& engine,
                           const exercise::ExerciseState& state)
    : panes_(panes), menu_(menu), state_(state), input_(engine, *this) {
    platform::RichTextBox* line = panes_.TextInput;
    connect(line, &platform::RichTextBox::KeyDown, this, [this](platform::KeyArgs& key) {
        // When keyDown reports that the method took the key, the key code in the arguments passed
        // by reference is set to 0.
        if (input_.keyDown(key.keyCode)) key.keyCode = 0;
    });
    connect(line, &platform::RichTextBox::KeyPress, this,
            [this](int& character) { character = input_.keyPress(character); });
    panes_.LblDisIME->installEventFilter(this);
    panes_.PicIME->installEventFilter(this);
}

// Reads the code back from the button's caption, undoing the doubling that setCode applies, so
// "a&&b" yields "a&b".
std::u16string InputLineIme::code() const {
    QString caption = panes_.CmdIME->text();
    caption.replace(QLatin1String("&&"), QLatin1String("&"));
    return toU16(caption);
}

void InputLineIme::useCodeFont() {
    // The code and the candidates are shown in 宋体 12 pt; the face is loaded when
    // there is first something to show, not at start-up.
    if (codeFontSet_) return;
    QFont song(QStringLiteral("宋体"));
    song.setPointSizeF(12);
    panes_.CmdIME->setFont(song);
    panes_.LblDisIME->setFont(song);
    codeFontSet_ = true;
}

void InputLineIme::setCode(const std::u16string& code) {
    if (!code.empty()) useCodeFont();
    QString caption = toQString(code);
    caption.replace(QLatin1Char('&'),
                    QLatin1String("&&")); // the button shows code letters as they are
    panes_.CmdIME->setText(caption);
}

void InputLineIme::setCandidates(const std::u16string& line) {
    if (!line.empty()) useCodeFont();
    panes_.LblDisIME->setText(toQString(line));
    panes_.LblDisIME->adjustSize();
}

void InputLineIme::insert(std::u16string_view text) {
    panes_.TextInput->insertTyped(toQString(text));
}

void InputLineIme::beep() {
    platform::beep();
}

// True only while the exercise's WriteMode is Article.
bool InputLineIme::articleRunning() const {
    return state_.WriteMode == exercise::Article;
}

bool InputLineIme::eventFilter(QObject* watched, QEvent* event) {
    // A click on the candidate line or the status bar offers the input methods.
    if ((watched == panes_.LblDisIME || watched == panes_.PicIME) &&
        event->type() == QEvent::MouseButtonRelease) {
        // Pops up at the release's global position. Returning true keeps the click from reaching
        // the watched widget.
        menu_.MnuIMESet->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kelvo::imeui
