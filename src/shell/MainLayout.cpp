#include "MainLayout.h"

#include "MainMenu.h"
#include "MainPanes.h"
#include "core/exercise/ExerciseState.h"
#include "core/layout/WindowLayout.h"
#include "exercise/StatisticsFrame.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <algorithm>

namespace kelvo::shell {

using platform::toPixels;
using platform::toTwips;

MainLayout::MainLayout(QMainWindow& window, MainPanes& panes, const MainMenu& menu,
                       const exercise::ExerciseState& exercise)
    : window_(window), panes_(panes), menu_(menu), exercise_(exercise) {}

void MainLayout::Relayout() {
    // Before the window is first shown its client area has no size yet; showing it
    // brings the first resize.
    if (!window_.isVisible()) return;
    layout::LayoutInput in;
    in.state = window_.isMinimized()   ? layout::WindowState::Minimised
               : window_.isMaximized() ? layout::WindowState::Maximised
                                       : layout::WindowState::Normal;
    in.width = static_cast<int>(toTwips(window_.width()));
    in.height = static_cast<int>(toTwips(window_.height()));
    in.clientWidth = static_cast<int>(toTwips(panes_.client->width()));
    in.clientHeight = static_cast<int>(toTwips(panes_.client->height()));
    in.keyboardShown = menu_.MnuShow[0]->isChecked();
    in.picKeyWidth = panes_.picKeyWidth;
    in.helpKeyHeight = panes_.helpKeyHeight;
    in.stateHeight = panes_.stateHeight;
    in.imeHeight = panes_.imeHeight;
    in.bigDispHeight = panes_.bigDispHeight;
    in.frame2Width = panes_.frame2Width;
    in.writeMode = exercise_.WriteMode;
    const layout::LayoutResult r = layout::layOut(in);
    if (r.skipped) return;

    panes_.Frame2->move(toPixels(r.frame2Left), panes_.Frame2->y());
    // The counter frame keeps to the room left of the centred statistics.
    panes_.Frame3->resize(toPixels(std::clamp(r.frame2Left - 180, 0, 1500)),
                          panes_.Frame3->height());
    panes_.PicKey->move(toPixels(r.picKeyLeft), 0);
    // A minimum size keeps the window from being dragged below what its content needs;
    // a window already below it is widened at once.
    window_.setMinimumWidth(r.minimumWidth > 0 ? toPixels(r.minimumWidth) : 0);
    if (r.newWidth > 0 || r.newHeight > 0)
        window_.resize(r.newWidth > 0 ? toPixels(r.newWidth) : window_.width(),
                       r.newHeight > 0 ? toPixels(r.newHeight) : window_.height());

    // Docked panes: the keyboard at the top; from the bottom up the progress pane,
    // the big-character row and the input-method bar.
    const int clientWidth = panes_.client->width();
    const int clientHeight = panes_.client->height();
    panes_.PicHelpKey->setGeometry(0, 0, clientWidth, toPixels(panes_.helpKeyHeight));
    int bottom = clientHeight;
    for (auto [pane, height] : {std::pair{panes_.PicState, panes_.stateHeight},
                                std::pair{panes_.PicBigDisp, panes_.bigDispHeight},
                                std::pair{panes_.PicIME, panes_.imeHeight}}) {
        const int h = toPixels(height);
        pane->setGeometry(0, bottom - h, clientWidth, h);
        pane->setVisible(h > 0);
        bottom -= h;
    }

    panes_.TextDisp->setGeometry(toPixels(r.textDisp.left), toPixels(r.textDisp.top), clientWidth,
                                 r.placeTextDispHeight ? toPixels(r.textDisp.height)
                                                       : panes_.TextDisp->height());
    if (r.placeTextInput) {
        if (r.placeTextInputSize)
            panes_.TextInput->setGeometry(toPixels(r.textInput.left), toPixels(r.textInput.top),
                                          toPixels(r.textInput.width),
                                          toPixels(r.textInput.height));
        else
            panes_.TextInput->move(toPixels(r.textInput.left), toPixels(r.textInput.top));
        panes_.TextInput->raise();
    }
    if (r.bigLabelWidth >= 0)
        for (QLabel* label : panes_.LblDisp)
            label->resize(toPixels(r.bigLabelWidth), label->height());
    panes_.ImgMain->setGeometry(0, 0, clientWidth, clientHeight);
}

} // namespace kelvo::shell
