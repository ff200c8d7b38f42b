#include "KeyCounting.h"

#include "core/keyboard/KeyboardLayout.h"

#include <algorithm>
#include <map>
#include <optional>

namespace kelvo::exercise {

results::KeyCounts countsOf(const KeystrokeLog& log) {
    results::KeyCounts c;
    const auto& keys = log.keys();
    c.keys = static_cast<std::int64_t>(keys.size());
    if (!keys.empty()) c.typingMillis = keys.back().millis - keys.front().millis;
    for (const LoggedKey& key : keys) {
        if (key.role == ime::KeyRole::CodeBackspace) ++c.codeBackspaces;
        if (key.role == ime::KeyRole::Backspace) ++c.corrections;
    }
    for (const LoggedCommit& commit : log.commits()) {
        if (commit.commit.candidate != 1 || commit.commit.page > 0) ++c.picks;
        if (commit.commit.text.size() > 1)
            c.phraseCharacters += static_cast<std::int64_t>(commit.commit.text.size());
    }
    return c;
}

} // namespace kelvo::exercise

namespace kelvo::exercise {

namespace {

bool isPress(ime::KeyRole role) {
    return role == ime::KeyRole::Typing || role == ime::KeyRole::Space ||
           role == ime::KeyRole::Pick;
}

// Typed text that still stands, newest last: a single key, or the keys of a commit.
struct Standing {
    std::vector<std::size_t> keys; // into the log's keys
    int characters = 1;            // deleting this many takes it all back
    bool commit = false;
    bool takenBack = false;
};

} // namespace

std::vector<results::KeyFigure> keyFiguresOf(const KeystrokeLog& log) {
    std::map<int, results::KeyFigure> byKey;
    auto figure = [&byKey](int key) -> results::KeyFigure& {
        results::KeyFigure& f = byKey[key];
        f.key = key;
        return f;
    };
    const std::vector<LoggedKey>& keys = log.keys();
    const std::vector<LoggedCommit>& commits = log.commits();
    std::vector<Standing> standing;
    auto takeBack = [&](Standing& s) {
        if (s.takenBack) return;
        s.takenBack = true;
        for (std::size_t k : s.keys)
            ++figure(keys[k].keyCode).errors;
    };
    std::size_t nextCommit = 0;
    auto commitsAfter = [&](std::size_t keysSoFar) {
        for (; nextCommit < commits.size() &&
               commits[nextCommit].firstKey +
                       static_cast<std::size_t>(commits[nextCommit].keyCount) ==
                   keysSoFar;
             ++nextCommit) {
            const LoggedCommit& c = commits[nextCommit];
            Standing unit;
            unit.commit = true;
            unit.characters = std::max(1, static_cast<int>(c.commit.text.size()));
            // A key that pushed the candidate in begins the next code: it stays apart.
            std::optional<Standing> pusher;
            if (c.commit.way == ime::CommitWay::NextKey && !standing.empty() &&
                !standing.back().commit) {
                pusher = standing.back();
                standing.pop_back();
            }
            while (!standing.empty() && !standing.back().commit &&
                   standing.back().keys.front() >= c.firstKey) {
                unit.keys.insert(unit.keys.begin(), standing.back().keys.front());
                standing.pop_back();
            }
            for (std::size_t k = c.firstKey; k < c.firstKey + static_cast<std::size_t>(c.keyCount);
                 ++k)
                if (keys[k].role == ime::KeyRole::Space || keys[k].role == ime::KeyRole::Pick)
                    unit.keys.push_back(k);
            standing.push_back(std::move(unit));
            if (pusher) standing.push_back(std::move(*pusher));
        }
    };
    commitsAfter(0);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const LoggedKey& key = keys[i];
        if (isPress(key.role)) {
            results::KeyFigure& f = figure(key.keyCode);
            ++f.presses;
            if (i > 0 && key.millis - keys[i - 1].millis <= kPauseMillis) {
                ++f.timedPresses;
                f.intervalMillis += key.millis - keys[i - 1].millis;
            }
        }
        if (key.role == ime::KeyRole::Typing) {
            standing.push_back(Standing{{i}});
        } else if (key.role == ime::KeyRole::CodeBackspace) {
            if (!standing.empty() && !standing.back().commit) {
                takeBack(standing.back());
                standing.pop_back();
            }
        } else if (key.role == ime::KeyRole::Backspace && !standing.empty()) {
            takeBack(standing.back());
            if (--standing.back().characters <= 0) standing.pop_back();
        }
        commitsAfter(i + 1);
    }
    for (const LoggedItem& item : log.items())
        for (std::size_t j = 0; j < item.due.size(); ++j) {
            if (j < item.typed.size() && item.typed[j] == item.due[j]) continue;
            const int due = keyboard::keyOfCodeLetter(item.due[j]);
            if (due <= 0) continue;
            results::KeyFigure& f = figure(due);
            ++f.presses;
            ++f.errors;
        }
    std::vector<results::KeyFigure> out;
    out.reserve(byKey.size());
    for (const auto& [key, f] : byKey)
        out.push_back(f);
    return out;
}

} // namespace kelvo::exercise
