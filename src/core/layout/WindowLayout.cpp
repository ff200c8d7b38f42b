/*
 * Computes the main window's pane boxes and any forced resize from its sizes, the panes shown and
 * the exercise kind, without touching any window. A minimised window gives a result marked
 * skipped. Otherwise boxes count only where their place flags are set, and a new width or height
 * only when non-zero.
 */
#include "WindowLayout.h"

#include <algorithm>

namespace kelvo::layout {

LayoutResult layOut(const LayoutInput& in) {
    LayoutResult out;
    if (in.state == WindowState::Minimised) {
        out.skipped = true;
        return out;
    }
    // Both panes are centred in the window's outer width, then shifted left by a fixed margin.
    out.frame2Left = (in.width - in.frame2Width) / 2 - 80;
    out.picKeyLeft = (in.width - in.picKeyWidth) / 2 - 100;

    // The keyboard's minimum replaces the usual one, it is not added to it.
    if (in.state != WindowState::Maximised) {
        // With the keyboard shown, picKeyWidth 7000 gives a minimum of 7100, even though that is
        // below kMinimumWidth.
        out.minimumWidth = in.keyboardShown ? in.picKeyWidth + 100 : kMinimumWidth;
        const bool tooNarrow =
            in.keyboardShown ? in.picKeyWidth + 100 > in.width : in.width < kMinimumWidth;
        if (tooNarrow) out.newWidth = out.minimumWidth;
    }

    out.textDisp.left = 0;
    out.textDisp.top = in.helpKeyHeight;
    out.textDisp.width = in.clientWidth;

    int freeHeight =
        in.clientHeight - in.stateHeight - in.helpKeyHeight - in.imeHeight - in.bigDispHeight;
    if (freeHeight < 0) {
        // A shortfall grows the window by exactly the missing height: freeHeight -300 gives height
        // + 300; a maximised window keeps its size, and freeHeight is then held at 0.
        if (in.state != WindowState::Maximised) out.newHeight = in.height - freeHeight;
        freeHeight = 0;
    }
    out.freeHeight = freeHeight;

    switch (in.writeMode) {
    case 1:
    case 2:
        out.textDisp.height = freeHeight;
        out.placeTextDispHeight = true;
        // Kept at 0 or more on a client narrower than the labels' margin.
        out.bigLabelWidth = std::max(0, in.clientWidth - 3200);
        out.textInput.left = in.clientWidth - 2850;
        out.textInput.top = in.clientHeight - in.stateHeight - 450;
        out.placeTextInput = true;
        break;
    case 3:
        // The free height is split in two, with the input box directly under the model line; an
        // odd height loses one twip.
        out.textDisp.height = freeHeight / 2;
        out.placeTextDispHeight = true;
        out.textInput = {0, out.textDisp.top + out.textDisp.height, out.textDisp.width,
                         out.textDisp.height};
        out.placeTextInput = out.placeTextInputSize = true;
        break;
    case 4:
        // Only the input box fills the free area here; the model line keeps its top and width, but
        // its height is not placed.
        out.textInput = {0, in.helpKeyHeight, out.textDisp.width, freeHeight};
        out.placeTextInput = out.placeTextInputSize = true;
        break;
    default: break;
    }
    out.image = {0, 0, in.clientWidth, in.clientHeight};
    return out;
}

} // namespace kelvo::layout
