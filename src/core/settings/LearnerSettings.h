#pragma once
// The learner's settings while Kelvo runs, held in one place: read from the store once
// at start, written back once at exit. A part that changes a setting asks here; the
// parts that use one are told of every change. Nothing else keeps a setting to save.

#include "Settings.h"

#include <functional>
#include <vector>

namespace kelvo::settings {

// Where the window stands when the settings are written.
struct WindowPlacement {
    bool normal = true; // neither minimised nor maximised: its size is kept
    float heightTwips = 6930;
    float widthTwips = 10395;
    std::int16_t state = 0; // 0 normal, 1 minimised, 2 maximised
};

class LearnerSettings {
public:
    using Edit = std::function<void(StoredSettings&)>;
    using Listener = std::function<void(const StoredSettings&)>;

    const StoredSettings& now() const { return now_; }
    // The part the panes draw with; it stays at this address for the program's life.
    const SharedSettings& shared() const { return now_.shared; }

    // Applies `edit`, then tells every listener. A listener that changes a setting
    // itself is heard out after the others, once.
    void change(const Edit& edit);
    void listen(Listener listener) { listeners_.push_back(std::move(listener)); }

    // What the store receives at exit.
    SavedSettings toSave(const WindowPlacement& window) const;

private:
    StoredSettings now_;
    std::vector<Listener> listeners_;
    bool telling_ = false;
    bool changedWhileTelling_ = false;
};

} // namespace kelvo::settings
