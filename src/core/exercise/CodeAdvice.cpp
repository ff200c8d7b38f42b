/*
 * Counts the keys each logged commit took and compares them with the cheapest way ShortestWay
 * finds for the same text. adviseOn walks the commits left to right. It prefers a run of two to
 * kLongestRun commits that one phrase code types with fewer keys, otherwise advises on the single
 * commit, and hands the per-run entries to mergeAdvice. typedItsShortestWay uses the same key
 * count to judge the item just typed.
 */
#include "CodeAdvice.h"

#include <algorithm>
#include <optional>

namespace kelvo::exercise {
namespace {

// The longest run of commits looked at for one phrase: a table phrase has at most
// nine characters, and runs of single characters are what matters.
constexpr std::size_t kLongestRun = 4;

} // namespace

std::u16string keysOf(const ime::CommitEvent& commit) {
    std::u16string keys = commit.code;
    switch (commit.way) {
    case ime::CommitWay::Space:
        // For example, code "ab" chosen by space with page 1 gives "ab>_", which is four keys.
        keys.append(static_cast<std::size_t>(commit.page), u'>');
        keys.push_back(u'_');
        break;
    case ime::CommitWay::Digit:
        keys.append(static_cast<std::size_t>(commit.page), u'>');
        keys.push_back(static_cast<char16_t>(u'0' + commit.candidate));
        break;
    case ime::CommitWay::Automatic:
    case ime::CommitWay::NextKey: break;
    }
    return keys;
}

std::vector<results::Advice> adviseOn(const KeystrokeLog& log, ime::ShortestWay& way) {
    std::vector<results::Advice> each; // one per commit or phrase run, added up at the end
    const std::vector<LoggedCommit>& commits = log.commits();
    for (std::size_t i = 0; i < commits.size();) {
        // The longest run from here that one phrase code types with fewer keys.
        std::size_t taken = 1;
        std::optional<results::Advice> phraseAdvice;
        std::u16string text, typed;
        // Each longer run that still beats its typed key count replaces the shorter one. So the
        // longest qualifying run wins, and `taken` skips all of its commits.
        for (std::size_t n = 1; n <= kLongestRun && i + n <= commits.size(); ++n) {
            text += commits[i + n - 1].commit.text;
            typed += (n > 1 ? u"+" : u"") + keysOf(commits[i + n - 1].commit);
            if (n == 1) continue;
            const ime::WayStep phrase = way.cheapest(text);
            if (phrase.kind != ime::WayKind::Phrase) continue;
            // Keys are summed per commit because `typed` carries '+' separators, which would make
            // it longer than the keys actually pressed.
            std::size_t typedCount = 0;
            for (std::size_t k = i; k < i + n; ++k)
                typedCount += keysOf(commits[k].commit).size();
            if (phrase.keys.size() < typedCount) {
                phraseAdvice = results::Advice{text,
                                               typed,
                                               static_cast<int>(typedCount),
                                               phrase.keys,
                                               phrase.code,
                                               std::u16string(ime::wayName(phrase.kind)),
                                               1};
                taken = n;
            }
        }
        if (phraseAdvice) {
            each.push_back(std::move(*phraseAdvice));
        } else {
            const ime::CommitEvent& c = commits[i].commit;
            const std::u16string keys = keysOf(c);
            const ime::WayStep best = way.cheapest(c.text);
            // A NoCode text, or a commit already at its cheapest, gives no entry; the loop still
            // advances by one commit.
            if (best.kind != ime::WayKind::NoCode && best.keys.size() < keys.size())
                each.push_back({c.text, keys, static_cast<int>(keys.size()), best.keys, best.code,
                                std::u16string(ime::wayName(best.kind)), 1});
        }
        // `taken` is at least 1, so the walk always moves forward.
        i += taken;
    }
    std::vector<results::Advice> list;
    results::mergeAdvice(list, each);
    return list;
}

bool typedItsShortestWay(const KeystrokeLog& log, const std::u16string& item,
                         ime::ShortestWay& way) {
    const std::vector<LoggedCommit>& commits = log.commits();
    std::u16string text;
    std::size_t keys = 0;
    // Walks back from the newest commit, prepending texts until they are at least as long as the
    // item.
    for (auto c = commits.rbegin(); c != commits.rend() && text.size() < item.size(); ++c) {
        text.insert(0, c->commit.text);
        keys += keysOf(c->commit).size();
    }
    // Too few commits, or commits whose texts overshoot or differ from the item, give a mismatch,
    // and the item passes unjudged.
    if (text != item) return true;
    return keys <= static_cast<std::size_t>(way.through(item).keys);
}

} // namespace kelvo::exercise
