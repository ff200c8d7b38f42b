#pragma once
// Every key the learner pressed in an exercise typed with Kelvo's own input method,
// and every candidate it committed, each with its time: what the typing figures and
// the coaching are worked out from.

#include "core/ime/InputEvents.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo::exercise {

struct LoggedKey {
    std::int64_t millis = 0; // since the exercise started
    int keyCode = 0;         // the virtual-key code
    ime::KeyRole role = ime::KeyRole::Typing;
    bool operator==(const LoggedKey&) const = default;
};

struct LoggedCommit {
    std::int64_t millis = 0;
    ime::CommitEvent commit;
    // The keys pressed since the commit before, this one's own key included when it has
    // one: keys()[firstKey] onwards, keyCount of them.
    std::size_t firstKey = 0;
    int keyCount = 0;
};

// An item checked against its code: what was due and what was typed (code-typing methods,
// whose items are typed as their codes' keys).
struct LoggedItem {
    std::u16string due;
    std::u16string typed;
};

class KeystrokeLog {
public:
    void key(std::int64_t millis, int keyCode, ime::KeyRole role) {
        keys_.push_back({millis, keyCode, role});
        ++sinceCommit_;
    }
    // A commit comes after the key that made it (Space, a digit, the last code letter).
    void commit(std::int64_t millis, const ime::CommitEvent& commit) {
        commits_.push_back(
            {millis, commit, keys_.size() - static_cast<std::size_t>(sinceCommit_), sinceCommit_});
        sinceCommit_ = 0;
    }
    void item(std::u16string due, std::u16string typed) {
        items_.push_back({std::move(due), std::move(typed)});
    }
    void clear() {
        keys_.clear();
        commits_.clear();
        items_.clear();
        sinceCommit_ = 0;
    }
    const std::vector<LoggedKey>& keys() const { return keys_; }
    const std::vector<LoggedCommit>& commits() const { return commits_; }
    const std::vector<LoggedItem>& items() const { return items_; }

private:
    std::vector<LoggedKey> keys_;
    std::vector<LoggedCommit> commits_;
    std::vector<LoggedItem> items_;
    int sinceCommit_ = 0;
};

} // namespace kelvo::exercise
