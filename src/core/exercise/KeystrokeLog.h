#pragma once
// Every key the learner pressed in an exercise typed with Kelvo's own input method,
// every candidate it committed, every character a key typed as it is, every code dropped,
// and every change of the input line's text, each in the order it happened: what the typing figures
// and the coaching are worked out from.

#include "core/ime/InputEvents.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo::exercise {

struct LoggedKey {
    std::int64_t millis = 0; // since the exercise started
    int keyCode = 0;         // the virtual-key code
    ime::KeyRole role = ime::KeyRole::Typing;
    bool methodOn = true; // Kelvo's own method took it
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

// Text a key typed as it is (a mark, a letter with the method off): keys()[key].
struct LoggedDirect {
    std::size_t key = 0;
    std::u16string text;
};

// One change of the input line's text: `removed` characters at `position` gave way to
// `inserted` ones. The learner's changes take text back; the exercise's own (the item
// check emptying the line) only clear it.
struct LoggedEdit {
    int position = 0;
    int removed = 0;
    int inserted = 0;
    bool byLearner = true;
    bool operator==(const LoggedEdit&) const = default;
};

// An item checked against its code: what was due and what was typed (code-typing methods,
// whose items are typed as their codes' keys).
struct LoggedItem {
    std::u16string due;
    std::u16string typed;
};

class KeystrokeLog {
public:
    enum class EntryKind : std::uint8_t { Key, Commit, Direct, Edit, Drop };
    // What happened next: an index into keys(), commits(), directs() or edits() (none for
    // a code dropped).
    struct Entry {
        EntryKind kind;
        std::uint32_t index;
    };

    void key(std::int64_t millis, int keyCode, ime::KeyRole role, bool methodOn = true) {
        note(EntryKind::Key, keys_.size());
        keys_.push_back({millis, keyCode, role, methodOn});
        ++sinceCommit_;
    }
    // A commit comes after the key that made it (Space, a digit, the last code letter).
    void commit(std::int64_t millis, const ime::CommitEvent& commit) {
        note(EntryKind::Commit, commits_.size());
        commits_.push_back(
            {millis, commit, keys_.size() - static_cast<std::size_t>(sinceCommit_), sinceCommit_});
        sinceCommit_ = 0;
    }
    // The last key typed `text` as it is.
    void direct(std::u16string text) {
        if (keys_.empty()) return;
        note(EntryKind::Direct, directs_.size());
        directs_.push_back({keys_.size() - 1, std::move(text)});
    }
    // The code being typed was dropped (Esc) with its letters.
    void codeDropped() { note(EntryKind::Drop, 0); }
    void edit(const LoggedEdit& edit) {
        note(EntryKind::Edit, edits_.size());
        edits_.push_back(edit);
    }
    void item(std::u16string due, std::u16string typed) {
        items_.push_back({std::move(due), std::move(typed)});
    }
    void clear() { *this = {}; }
    const std::vector<LoggedKey>& keys() const { return keys_; }
    const std::vector<LoggedCommit>& commits() const { return commits_; }
    const std::vector<LoggedDirect>& directs() const { return directs_; }
    const std::vector<LoggedEdit>& edits() const { return edits_; }
    const std::vector<LoggedItem>& items() const { return items_; }
    // Keys, commits, direct text and edits in the order they happened.
    const std::vector<Entry>& order() const { return order_; }

private:
    void note(EntryKind kind, std::size_t index) {
        order_.push_back({kind, static_cast<std::uint32_t>(index)});
    }

    std::vector<LoggedKey> keys_;
    std::vector<LoggedCommit> commits_;
    std::vector<LoggedDirect> directs_;
    std::vector<LoggedEdit> edits_;
    std::vector<LoggedItem> items_;
    std::vector<Entry> order_;
    int sinceCommit_ = 0;
};

} // namespace kelvo::exercise
