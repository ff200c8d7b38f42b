/*
 * Replays a keystroke log once, in recorded order, to give the typing counts and each key's
 * figures. Keys are gathered into units: one per key, or one per commit holding its code's keys.
 * Pending units may still turn out to be code letters. Units whose text is promised wait in a
 * queue, and each input-line character remembers the unit that typed it. A learner's deletion then
 * charges exactly the keys behind the removed characters, and whatever still stands at the end
 * counts as typed.
 */
#include "KeyCounting.h"

#include "core/keyboard/KeyNames.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>

namespace kelvo::exercise {
namespace {

bool isPress(ime::KeyRole role) {
    return role == ime::KeyRole::Typing || role == ime::KeyRole::Space ||
           role == ime::KeyRole::Pick;
}

// What typed some text: one key, or a commit with the keys of its code.
struct Unit {
    std::vector<std::size_t> keys; // into the log's keys
    bool commit = false;
    bool pick = false;   // a candidate other than the first
    bool phrase = false; // a candidate of several characters
    bool takenBack = false;
    long long standing = 0; // its characters the learner has not removed
};

class Replay {
public:
    Replay(const KeystrokeLog& log, const HandOf& handOf)
        : log_(log), handOf_(handOf), unitOfKey_(log.keys().size(), kNone) {}

    KeyTally run() {
        for (const KeystrokeLog::Entry& e : log_.order()) {
            switch (e.kind) {
            case KeystrokeLog::EntryKind::Key: key(e.index); break;
            case KeystrokeLog::EntryKind::Commit: commit(log_.commits()[e.index]); break;
            case KeystrokeLog::EntryKind::Direct: direct(log_.directs()[e.index]); break;
            case KeystrokeLog::EntryKind::Edit: edit(log_.edits()[e.index]); break;
            case KeystrokeLog::EntryKind::Drop: dropCode(); break;
            }
        }
        checkedItems();
        return finish();
    }

private:
    static constexpr int kNone = -1;

    // Creates the key's entry on first use with its key set, so every entry carries its own key
    // code.
    results::KeyFigure& figure(int key) {
        results::KeyFigure& f = byKey_[key];
        f.key = key;
        return f;
    }

    // Points each of the unit's keys at it, overwriting an older owner; this is how a commit takes
    // over its code letters' units.
    int newUnit(Unit unit) {
        units_.push_back(std::move(unit));
        const int id = static_cast<int>(units_.size()) - 1;
        for (std::size_t k : units_.back().keys)
            unitOfKey_[k] = id;
        return id;
    }

    // A unit is charged at most once: each of its keys gets one error, however many of its
    // characters are removed.
    void takeBack(int id) {
        Unit& u = units_[static_cast<std::size_t>(id)];
        if (u.takenBack) return;
        u.takenBack = true;
        for (std::size_t k : u.keys)
            ++figure(log_.keys()[k].keyCode).errors;
    }

    void key(std::size_t i) {
        const std::vector<LoggedKey>& keys = log_.keys();
        const LoggedKey& k = keys[i];
        // Text a key before it promised and did not bring (a full line) never comes.
        toPlace_.clear();
        ++counts_.keys;
        if (k.role == ime::KeyRole::CodeBackspace) ++counts_.codeBackspaces;
        if (handOf_) {
            const keyboard::Hand hand = handOf_(k.keyCode);
            if (hand == keyboard::Hand::Left) ++counts_.leftKeys;
            if (hand == keyboard::Hand::Right) ++counts_.rightKeys;
        }
        if (isPress(k.role)) {
            results::KeyFigure& f = figure(k.keyCode);
            ++f.presses;
            // The gap is measured from the key just before, whatever its role. A gap over
            // kPauseMillis adds no timed press and no time. Example: keys at 1000 and 1400 ms add
            // one timed press and 400 ms.
            if (i > 0 && k.millis - keys[i - 1].millis <= kPauseMillis) {
                ++f.timedPresses;
                f.intervalMillis += k.millis - keys[i - 1].millis;
            }
        }
        // Each typing key starts as its own pending unit; CodeBackspace takes back the newest one,
        // charging its key one error.
        if (k.role == ime::KeyRole::Typing) {
            pending_.push_back(newUnit(Unit{{i}}));
        } else if (k.role == ime::KeyRole::CodeBackspace && !pending_.empty()) {
            takeBack(pending_.back());
            pending_.pop_back();
        }
    }

    // The code's letters went with it: taken back, every one.
    void dropCode() {
        for (int id : pending_)
            takeBack(id);
        counts_.droppedLetters += static_cast<long long>(pending_.size());
        pending_.clear();
    }

    // Example: z, h, o, n, g, then Space committing one character with firstKey 0 and keyCount 6.
    // The five pending letter units are gathered in key order, and the unowned Space key 5 is
    // added. The unit with keys 0 to 5 then waits to own one character.
    void commit(const LoggedCommit& c) {
        Unit unit;
        unit.commit = true;
        // A pick is any choice other than candidate 1 on page 0.
        unit.pick = c.commit.candidate != 1 || c.commit.page > 0;
        unit.phrase = c.commit.text.size() > 1;
        // A key that pushed the candidate in begins the next code or is typed after it: it
        // stays apart.
        std::optional<int> pusher;
        if (c.commit.way == ime::CommitWay::NextKey && !pending_.empty()) {
            pusher = pending_.back();
            pending_.pop_back();
        }
        // Pending units are popped newest first and inserted at the front, so the keys stay in
        // order. Only units whose key lies within this commit's range are taken.
        while (!pending_.empty() &&
               units_[static_cast<std::size_t>(pending_.back())].keys.front() >= c.firstKey) {
            unit.keys.insert(unit.keys.begin(),
                             units_[static_cast<std::size_t>(pending_.back())].keys.front());
            pending_.pop_back();
        }
        for (std::size_t k = c.firstKey; k < c.firstKey + static_cast<std::size_t>(c.keyCount);
             ++k) {
            const ime::KeyRole role = log_.keys()[k].role;
            if ((role == ime::KeyRole::Space || role == ime::KeyRole::Pick) &&
                unitOfKey_[k] == kNone)
                unit.keys.push_back(k);
        }
        toPlace_.emplace_back(newUnit(std::move(unit)), c.commit.text.size());
        if (pusher) pending_.push_back(*pusher);
    }

    void direct(const LoggedDirect& d) {
        // If the key is the newest pending unit, it typed text instead of a code letter and leaves
        // the stack. A key with no unit gets one of its own.
        int id = unitOfKey_[d.key];
        if (id != kNone && !pending_.empty() && pending_.back() == id)
            pending_.pop_back();
        else if (id == kNone)
            id = newUnit(Unit{{d.key}});
        toPlace_.emplace_back(id, d.text.size());
    }

    void edit(const LoggedEdit& e) {
        const auto size = static_cast<long long>(owners_.size());
        // Clamping to the tracked line means an edit reaching past what was seen removes only
        // known characters.
        const long long at = std::clamp<long long>(e.position, 0, size);
        const long long removed = std::clamp<long long>(e.removed, 0, size - at);
        const auto first = owners_.begin() + static_cast<std::ptrdiff_t>(at);
        const auto last = first + static_cast<std::ptrdiff_t>(removed);
        // Only the learner's removals count as corrections and charge errors; the exercise's own
        // clearing drops owners without any charge.
        if (e.byLearner) {
            counts_.corrections += removed;
            for (auto o = first; o != last; ++o) {
                if (*o == kNone) {
                    --unknownStanding_;
                    continue;
                }
                --units_[static_cast<std::size_t>(*o)].standing;
                takeBack(*o);
            }
        }
        const auto next = owners_.erase(first, last);
        std::vector<int> added;
        added.reserve(static_cast<std::size_t>(std::max(0, e.inserted)));
        // Inserted characters take owners from the front of the queue, one per promised character.
        // Once the queue is empty, they count as unknown.
        for (int n = 0; n < e.inserted; ++n) {
            int id = kNone;
            if (!toPlace_.empty()) {
                id = toPlace_.front().first;
                if (--toPlace_.front().second == 0) toPlace_.pop_front();
            }
            added.push_back(id);
            if (id == kNone)
                ++unknownStanding_;
            else
                ++units_[static_cast<std::size_t>(id)].standing;
        }
        owners_.insert(next, added.begin(), added.end());
    }

    void checkedItems() {
        for (const LoggedItem& item : log_.items())
            for (std::size_t j = 0; j < item.due.size(); ++j) {
                // A due letter typed otherwise, or not typed at all, gives its key one press and
                // one error. Example: due "vs" typed "v" charges the key of s once. Letters with
                // no key are skipped.
                if (j < item.typed.size() && item.typed[j] == item.due[j]) continue;
                const int due = keyboard::keyOfCodeLetter(item.due[j]);
                if (due <= 0) continue;
                results::KeyFigure& f = figure(due);
                ++f.presses;
                ++f.errors;
            }
    }

    KeyTally finish() {
        const std::vector<LoggedKey>& keys = log_.keys();
        // Typing time runs from the first logged key to the last.
        if (!keys.empty()) counts_.typingMillis = keys.back().millis - keys.front().millis;
        counts_.typedCharacters = std::max(0LL, unknownStanding_);
        for (const Unit& u : units_) {
            const long long standing = std::max(0LL, u.standing);
            counts_.typedCharacters += standing;
            if (u.phrase) counts_.phraseCharacters += standing;
            // A pick counts only while some of its text still stands. The key figures come out in
            // key order because byKey_ is an ordered map.
            if (u.pick && standing > 0) ++counts_.picks;
        }
        KeyTally out{counts_, {}};
        out.keyFigures.reserve(byKey_.size());
        for (const auto& [key, f] : byKey_)
            out.keyFigures.push_back(f);
        return out;
    }

    const KeystrokeLog& log_;
    const HandOf& handOf_;
    results::KeyCounts counts_;
    std::map<int, results::KeyFigure> byKey_;
    std::vector<Unit> units_;
    std::vector<int> unitOfKey_;
    // Units of keys that may yet turn out code letters or text, newest last.
    std::vector<int> pending_;
    // Units whose text is due in the line next, with how many characters are still to come.
    std::deque<std::pair<int, std::size_t>> toPlace_;
    // The unit that typed each character of the input line (kNone: pasted, or unseen).
    std::vector<int> owners_;
    long long unknownStanding_ = 0;
};

} // namespace

KeyTally tally(const KeystrokeLog& log, const HandOf& handOf) {
    return Replay(log, handOf).run();
}

} // namespace kelvo::exercise
