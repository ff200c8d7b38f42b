#pragma once
// The input-method status bar under the input line: the code being typed on its
// button, the candidates beside it. It owns the internal input method that fills
// them (its text goes straight to the exercise); a click on the bar offers the
// input methods.

#include "core/ime/InternalInput.h"
#include "platform/DockedPane.h"

class QLabel;
class QMenu;
class QPushButton;

namespace kelvo::imeui {

// F4 opens the bar 390 twips high, the height its code button and candidate line are
// drawn for. Loading a method opens it at 399, a pixel more at 96 dpi, and F4 later
// brings it back to 390: the window's layout uses both, and MainWindowTest
// and InputLineImeTest hold the bar to them.
constexpr int kBarHeightToggled = 390;
constexpr int kBarHeightLoaded = 399;

class ImeStatusBar : public platform::DockedPane, public ime::InputSurface {
    Q_OBJECT
public:
    // The method's committed text goes where input().setSink() says.
    ImeStatusBar(QWidget* parent, ime::IMEDriver& engine);

    ime::InternalInput& input() { return input_; }
    // Opens the bar at `height` twips, or closes it with 0.
    void setOpen(int heightTwips) { setHeightTwips(heightTwips); }
    // The menu a click on the bar pops up.
    void setPopupMenu(QMenu* menu) { popup_ = menu; }

    // A system input method composes on the input line while this bar's method is on.
    void showSystemImeNotice();
    // The desktop's method stopped composing, or Kelvo's is off: the notice goes (the
    // method's own candidates, if they replaced it, stay).
    void clearSystemImeNotice();

    void showCode(const std::u16string& code) override;
    void showCandidates(const std::u16string& line) override;
    void beep() override;
    void showPunctuation(bool chinese) override;

signals:
    // The internal method switched its punctuation (a click here, or Ctrl+.).
    void punctuationSwitched(bool chinese);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void useCodeFont();
    void placePunctuation();

    QPushButton* CmdIME;
    QLabel* LblDisIME;
    QLabel* LblPunct; // Chinese or ASCII punctuation; a click switches
    QMenu* popup_ = nullptr;
    ime::InternalInput input_;
    bool codeFontSet_ = false;
    bool noticeShown_ = false; // the candidate line says the desktop's method composes
};

} // namespace kelvo::imeui
