#pragma once
// The on-screen keyboard pane at the top of the window. Until keyboard layouts are
// read, none exists: the keyboard menu stays hidden and the pane stays collapsed.

#include "platform/DockedPane.h"

#include <string>

class QLabel;

namespace kelvo::keyboard {

class KeyboardPane : public platform::DockedPane {
    Q_OBJECT
public:
    explicit KeyboardPane(QWidget* parent);

    // The command of "键盘窗口(&K)" (F2): the pane is the picture and a margin when
    // ticked, nothing otherwise. Whether it shows waits for the first layout.
    void setOpen(bool ticked);
    // Start-up collapses the pane, whatever its item says.
    void collapse() { setHeightTwips(0); }
    int pictureWidthTwips() const { return pictureWidth_; }

    // Finds the layouts and lists them in the keyboard menu.
    void LoadAllKey() {}
    // Selects the first layout whose name occurs in the input method's name.
    void selectLayoutFor(const std::u16string& /*imeName*/) {}
    // Index of the last layout, -1 for none.
    int layoutLast() const { return -1; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* PicKey;
    int pictureWidth_ = 0; // twips
    int pictureHeight_ = 0;
};

} // namespace kelvo::keyboard
