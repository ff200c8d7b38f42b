#pragma once
// What becomes of a system input method's open composition while an exercise asks
// something: held while the stop prompt stands, left out once the task is done.

#include "platform/RichTextBox.h"

namespace kelvo::exercise {

// While a finished exercise's prompt waits, a system input method's composition is no
// part of it: what it was composing goes, and what it commits as the focus moves to the
// prompt is refused.
class CompositionLeftOut {
public:
    explicit CompositionLeftOut(platform::RichTextBox& line) : line_(line) {
        // Refused first: fcitx5 commits what it was composing when it is reset.
        line_.refuseCommits(true);
        line_.dropComposition();
    }
    ~CompositionLeftOut() { line_.refuseCommits(false); }
    CompositionLeftOut(const CompositionLeftOut&) = delete;
    CompositionLeftOut& operator=(const CompositionLeftOut&) = delete;

private:
    platform::RichTextBox& line_;
};

// While the stop prompt stands, the desktop's method's open composition is held: typed
// when the learner goes on, no part of the exercise when it ends.
class CompositionHeld {
public:
    explicit CompositionHeld(platform::RichTextBox& line) : line_(line) { line_.holdComposition(); }
    ~CompositionHeld() {
        if (holding_) line_.endHold(false);
    }
    CompositionHeld(const CompositionHeld&) = delete;
    CompositionHeld& operator=(const CompositionHeld&) = delete;
    void typeHeld() {
        holding_ = false;
        line_.endHold(true);
    }

private:
    platform::RichTextBox& line_;
    bool holding_ = true;
};

} // namespace kelvo::exercise
