#include "DisplayCommands.h"

#include "MainMenu.h"
#include "MainPanes.h"
#include "core/layout/WindowLayout.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"
#include "platform/WindowBand.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>

namespace kelvo::shell {

DisplayCommands::DisplayCommands(QMainWindow& window, MainMenu& menu, MainPanes& panes,
                                 std::function<void()> relayout)
    : window_(window), menu_(menu), panes_(panes), relayout_(std::move(relayout)) {}

void DisplayCommands::MnuShowClick(int index) {
    if (index < 0 || index > 2) return;
    QAction* item = menu_.MnuShow[static_cast<std::size_t>(index)];
    item->setChecked(!item->isChecked());
    const bool ticked = item->isChecked();
    switch (index) {
    case 0:
        // The pane's visibility stays as it is: hidden until a layout is built.
        panes_.helpKeyHeight = ticked ? panes_.picKeyHeight + 100 : 0;
        panes_.TextDisp->move(0, platform::toPixels(panes_.helpKeyHeight));
        break;
    case 1:
        panes_.stateHeight = ticked ? layout::kProgressPaneHeight : 0;
        panes_.PicState->setVisible(ticked);
        break;
    case 2:
        TopMostArmed = ticked;
        platform::setTopmost(&window_, ticked);
        break;
    }
    relayout_();
}

void DisplayCommands::DropTopMost() {
    TopMostArmed = false;
    platform::setTopmost(&window_, false);
}

void DisplayCommands::onActivate() {
    if (menu_.MnuShow[2]->isChecked()) TopMostArmed = true;
}

void DisplayCommands::onPaint() {
    if (menu_.MnuShow[2]->isChecked() && TopMostArmed) platform::setTopmost(&window_, true);
}

} // namespace kelvo::shell
