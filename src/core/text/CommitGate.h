#pragma once
// What a text line takes of a desktop input method's commits. Methods commit more than the
// learner picked: fcitx5 commits the letters it was composing, exactly as it showed them
// ("xia wu"), when it is reset or the focus is about to leave, and commits to the line the
// focus has just left; IBus commits what it showed when the focus leaves. Letters never
// picked are not typed, so the gate passes none of that.

#include <string>
#include <string_view>

namespace kelvo::text {

class CommitGate {
public:
    // A commit arrived with the method now showing `composition` (empty: none), after the
    // focus left the line while it was composing if `focusGone`. Returns what the line
    // takes now; while holding, what it would take is kept for `endHold`.
    std::u16string take(std::u16string_view commit, std::u16string_view composition,
                        bool focusGone);
    // The line dropped the composition it showed.
    void compositionDropped() { shown_.clear(); }

    // While refused (counted: refusals nest), nothing is taken.
    void refuse(bool refuse) { refused_ += refuse ? 1 : -1; }

    // Holds what is committed from now on, the composition shown now included once the
    // method commits it; `endHold` gives it back and stops holding.
    void beginHold();
    std::u16string endHold();
    bool holding() const { return holding_; }

private:
    std::u16string shown_; // what the method shows it is composing
    int refused_ = 0;
    bool holding_ = false;
    std::u16string heldShown_; // the composition shown when the hold began
    std::u16string held_;
};

} // namespace kelvo::text
