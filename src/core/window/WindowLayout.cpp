#include "WindowLayout.h"

#include <algorithm>

namespace kelvo::window {
namespace {

// Kinds 1 and 2: the big-character labels leave this much of the client width to the
// input line, which stands this far from the right edge and this far above the
// progress pane.
constexpr int kBigLabelMargin = 3200;
constexpr int kItemInputFromRight = 2850;
constexpr int kItemInputAboveState = 450;
// The frames stand a little left of the middle (the picture 100 twips, the statistics
// frame 80), where the window's layout puts them; WindowLayoutTest holds them there.
constexpr int kFrame2Shift = 80;
constexpr int kPictureShift = 100;
constexpr int kFrameGap = 60;

} // namespace

LayoutResult layOut(const LayoutInput& in) {
    LayoutResult out;
    if (in.state == WindowState::Minimised) {
        out.skipped = true;
        return out;
    }

    // The keyboard's minimum replaces the usual one, it is not added to it.
    if (in.state != WindowState::Maximised) {
        out.minimumWidth = in.keyboardShown ? in.picKeyWidth + kKeyboardMargin : kMinimumWidth;
        const bool tooNarrow = in.keyboardShown ? in.picKeyWidth + kKeyboardMargin > in.width
                                                : in.width < kMinimumWidth;
        if (tooNarrow) out.newWidth = out.minimumWidth;
    }

    out.textDisp.left = 0;
    out.textDisp.top = in.helpKeyHeight;
    out.textDisp.width = in.clientWidth;

    int freeHeight =
        in.clientHeight - in.stateHeight - in.helpKeyHeight - in.imeHeight - in.bigDispHeight;
    const int needed = linesInFreeArea(in.arrangement) * std::max(0, in.lineHeight);
    if (freeHeight < needed) {
        if (in.state != WindowState::Maximised) out.newHeight = in.height + (needed - freeHeight);
        freeHeight = std::max(freeHeight, 0);
    }
    out.freeHeight = freeHeight;

    switch (in.arrangement) {
    case Arrangement::Items:
        out.textDisp.height = freeHeight;
        out.placeTextDispHeight = true;
        // Kept at 0 or more on a client narrower than the labels' margin.
        out.bigLabelWidth = std::max(0, in.clientWidth - kBigLabelMargin);
        out.textInput.left = in.clientWidth - kItemInputFromRight;
        out.textInput.top = in.clientHeight - in.stateHeight - kItemInputAboveState;
        out.placeTextInput = true;
        break;
    case Arrangement::Article:
        out.textDisp.height = freeHeight / 2;
        out.placeTextDispHeight = true;
        out.textInput = {0, out.textDisp.top + out.textDisp.height, out.textDisp.width,
                         out.textDisp.height};
        out.placeTextInput = out.placeTextInputSize = true;
        break;
    case Arrangement::FreeInput:
        out.textInput = {0, in.helpKeyHeight, out.textDisp.width, freeHeight};
        out.placeTextInput = out.placeTextInputSize = true;
        break;
    case Arrangement::NoExercise: break;
    }
    out.image = {0, 0, in.clientWidth, in.clientHeight};
    return out;
}

int linesInFreeArea(Arrangement arrangement) {
    switch (arrangement) {
    case Arrangement::Items: return 1;   // the model line; the input sits in the big row
    case Arrangement::Article: return 2; // model over input
    case Arrangement::FreeInput: return 1;
    case Arrangement::NoExercise: return 0;
    }
    return 0;
}

int keyboardPictureLeft(int paneWidth, int pictureWidth) {
    return (paneWidth - pictureWidth) / 2 - kPictureShift;
}

ProgressPlacement placeProgressPane(int paneWidth, int frame2Width, int countersWidth) {
    ProgressPlacement out;
    const int centred = (paneWidth - frame2Width) / 2 - kFrame2Shift;
    out.frame2Left = std::max(centred, kCountersLeft + countersWidth + kFrameGap);
    out.frame3Width =
        std::max(countersWidth, std::min(kCountersRoomyWidth, out.frame2Left - 2 * kFrameGap));
    return out;
}

WindowSize fitStoredSize(double storedWidth, double storedHeight, int roomWidth, int roomHeight) {
    auto fit = [](double stored, int least, int room) {
        const double most = room > 0 ? std::max(room, least) : 1e9;
        if (!(stored >= least)) return least; // NaN too
        return static_cast<int>(std::min(stored, most));
    };
    return {fit(storedWidth, kMinimumWidth, roomWidth),
            fit(storedHeight, kMinimumHeight, roomHeight)};
}

} // namespace kelvo::window
