#pragma once
// The main window's re-layout as arithmetic in twips: where the panes and the
// exercise boxes go for a window size, the open panes and the exercise kind.

namespace kelvo::window {

// The window may not be narrower than this, unless the keyboard pane is open (then
// the keyboard picture sets the minimum instead).
constexpr int kMinimumWidth = 8500;
// The keyboard pane is its picture plus this margin, in height and in minimum width.
constexpr int kKeyboardMargin = 100;

enum class WindowState { Normal, Minimised, Maximised };

// How the exercise boxes share the free area: nothing, a model line over the big
// characters with the input line beside them, model over input, input alone.
enum class Arrangement { NoExercise, Items, Article, FreeInput };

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
    Arrangement arrangement = Arrangement::NoExercise;
    // What one line of exercise text needs. The window grows until the free area holds
    // a line for each box the arrangement shows there, so the model text never
    // disappears behind an open keyboard; 0 asks only that the area not be negative.
    int lineHeight = 0;
};

// How many lines of text the arrangement shows in the free area.
int linesInFreeArea(Arrangement arrangement);

struct Box {
    int left = 0, top = 0, width = 0, height = 0;
};

struct LayoutResult {
    bool skipped = false; // minimised: nothing is laid out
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

// The keyboard picture centred in its pane (the pane is as wide as the window).
int keyboardPictureLeft(int paneWidth, int pictureWidth);

// The progress pane: the counter frame at its left, the statistics frame centred.
struct ProgressPlacement {
    int frame2Left = 0;  // the statistics frame
    int frame3Width = 0; // the counter frame
};
constexpr int kCountersLeft = 60;
constexpr int kCountersRoomyWidth = 1500; // what the counter frame takes when there is room
// The statistics frame is centred in the pane, but moves right rather than narrow the
// counter frame below `countersWidth`, the width its names and figures need: a figure
// cut short would be read wrong.
ProgressPlacement placeProgressPane(int paneWidth, int frame2Width, int countersWidth);

// A stored window size held to the room the screen offers and to the smallest window
// that shows the panes, so a damaged value cannot put the window off the screen or
// ask for a back buffer of gigabytes. Sizes in twips; a room of 0 means "unknown".
struct WindowSize {
    int width = 0, height = 0;
};
constexpr int kMinimumHeight = 3000;
WindowSize fitStoredSize(double storedWidth, double storedHeight, int roomWidth, int roomHeight);

} // namespace kelvo::window
