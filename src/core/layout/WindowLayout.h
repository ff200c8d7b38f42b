#pragma once
// The main window's re-layout as arithmetic in twips: where the panes and the
// exercise boxes go for a window size, the open panes and the exercise kind.

namespace kelvo::layout {

constexpr int kMinimumWidth = 8500;
constexpr int kProgressPaneHeight = 1635;
constexpr int kBigDisplayHeight = 555;

enum class WindowState { Normal, Minimised, Maximised };

struct LayoutInput {
    WindowState state = WindowState::Normal;
    int width = 0; // the window's outer size
    int height = 0;
    int clientWidth = 0; // its client area
    int clientHeight = 0;
    bool keyboardShown = false; // the keyboard pane's menu item is ticked
    int picKeyWidth = 0;
    int helpKeyHeight = 0; // pane heights
    int stateHeight = 0;
    int imeHeight = 0;
    int bigDispHeight = 0;
    int frame2Width = 0;
    int writeMode = 0; // 0 none, 1 characters, 2 phrases, 3 article, 4 free input
};

struct Box {
    int left = 0, top = 0, width = 0, height = 0;
};

struct LayoutResult {
    bool skipped = false; // minimised: nothing is laid out
    int frame2Left = 0;
    int picKeyLeft = 0;
    int minimumWidth = 0; // the width the window may not go below (0 when maximised)
    int newWidth = 0;     // non-zero: the window must be made this wide
    int newHeight = 0;    // non-zero: the window must be made this high
    int freeHeight = 0;
    Box textDisp; // the model line (top and width always; height by kind)
    bool placeTextDispHeight = false;
    Box textInput; // the input line, by kind
    bool placeTextInput = false;
    bool placeTextInputSize = false;
    int bigLabelWidth = -1; // the big-character labels, kinds 1 and 2
    Box image;
};

LayoutResult layOut(const LayoutInput& in);

} // namespace kelvo::layout
