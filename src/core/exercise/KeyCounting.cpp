#include "KeyCounting.h"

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
