/*
 * Carries out the three display commands on an array of checkable actions indexed by DisplayItem.
 * It opens or closes the keyboard and progress panes and moves the window in or out of the topmost
 * band. The Always on top tick records the learner's choice, while TopMostArmed says whether it
 * may be applied now. DropTopMost clears it before dialogs, onActivate sets it again, and onPaint
 * makes the window topmost only when both hold.
 */
#include "DisplayCommands.h"

#include "exercise/ProgressPane.h"
#include "keyboard/KeyboardPane.h"
#include "platform/WindowBand.h"

#include <QAction>
#include <QMainWindow>

namespace kelvo::shell {

DisplayCommands::DisplayCommands(QMainWindow& window, std::array<QAction*, 3> MnuShow,
                                 keyboard::KeyboardPane& keyboard, exercise::ProgressPane& progress,
                                 std::function<void()> relayout,
                                 std::function<void(int index, bool ticked)> ticked)
    : window_(window), MnuShow_(MnuShow), keyboard_(keyboard), progress_(progress),
      relayout_(std::move(relayout)), ticked_(std::move(ticked)) {}

void DisplayCommands::MnuShowClick(int index) {
    // Indexes outside 0 to 2 are ignored, so they never reach the array.
    if (index < KeyboardPaneItem || index > AlwaysOnTopItem) return;
    QAction* item = MnuShow_[static_cast<std::size_t>(index)];
    // The tick is flipped here. The menu's own trigger undoes its flip first, so one click ends
    // with one flip.
    item->setChecked(!item->isChecked());
    const bool ticked = item->isChecked();
    if (ticked_) ticked_(index, ticked);
    switch (index) {
    case KeyboardPaneItem: keyboard_.setOpen(ticked); break;
    case ProgressPaneItem: progress_.setOpen(ticked); break;
    case AlwaysOnTopItem:
        // Ticking arms and applies topmost at once; unticking disarms it and leaves the band.
        TopMostArmed = ticked;
        platform::setTopmost(&window_, ticked);
        break;
    }
    // The keyboard's tick alone changes the window's minimum width.
    relayout_();
}

void DisplayCommands::DropTopMost() {
    TopMostArmed = false;
    platform::setTopmost(&window_, false);
}

void DisplayCommands::onActivate() {
    // Only re-arms. The window is put back on top by the next onPaint.
    if (MnuShow_[AlwaysOnTopItem]->isChecked()) TopMostArmed = true;
}

void DisplayCommands::onPaint() {
    if (MnuShow_[AlwaysOnTopItem]->isChecked() && TopMostArmed)
        platform::setTopmost(&window_, true);
}

void DisplayCommands::lockForTest() {
    // Given their tick first, so that the toggle closes them.
    for (int i : {KeyboardPaneItem, ProgressPaneItem}) {
        QAction* item = MnuShow_[static_cast<std::size_t>(i)];
        item->setChecked(true);
        // The tick was just forced on, so the toggle always closes the pane, whatever its state
        // before. Disabling the item then stops the learner reopening it during the test.
        MnuShowClick(i);
        item->setEnabled(false);
    }
}

void DisplayCommands::unlockAfterTest() {
    // Only enables the items. lockForTest left their ticks cleared, so the panes stay closed until
    // ticked again.
    for (int i : {KeyboardPaneItem, ProgressPaneItem})
        MnuShow_[static_cast<std::size_t>(i)]->setEnabled(true);
}

} // namespace kelvo::shell
