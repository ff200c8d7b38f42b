#include "ShortestWay.h"

#include "Conversion.h"

#include <algorithm>
#include <limits>

namespace kelvo::ime {
namespace {

// Codes longer than this are sound-based (pinyin): their short forms are no 简码.
constexpr int kLongestShapeCode = 4;
// Marks of two forms are followed in turn up to this many combinations of their turns;
// past it each counts one key, which no typing beats either.
constexpr int kMostTurnStates = 64;
constexpr char16_t kSpaceKey = u'_';
constexpr char16_t kPageKey = u'>';
constexpr char16_t kBackspaceKey = u'⌫';

constexpr long long kNone = std::numeric_limits<long long>::max();
// A plan's cost is its keys, then its oddities (EntryWays::Choice::oddity) to break ties.
constexpr long long kKeyCost = 1LL << 32;

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// What the first key of a step is, which decides whether a waiting candidate 1 needs Space.
enum class FirstKey : std::uint8_t { CodeLetter, Mark, Other };

int waitIndex(EntryWays::Waits w) {
    return static_cast<int>(w);
}

// Space that a waiting candidate needs before a step beginning with `first`.
int spaceBefore(int waiting, FirstKey first) {
    if (waiting == 0 || first == FirstKey::Mark) return 0;
    if (first == FirstKey::CodeLetter && waiting == waitIndex(EntryWays::Waits::ForLetter))
        return 0;
    return 1;
}

} // namespace

std::u16string_view wayName(WayKind kind) {
    switch (kind) {
    case WayKind::NoCode: return u"直接输入";
    case WayKind::Mark: return u"标点";
    case WayKind::ShortCode1: return u"一级简码";
    case WayKind::ShortCode2: return u"二级简码";
    case WayKind::ShortCode3: return u"三级简码";
    case WayKind::FullCode: return u"全码";
    case WayKind::Phrase: return u"词组";
    case WayKind::FirstCandidate: return u"首选";
    case WayKind::Candidate: return u"选重";
    case WayKind::Untypable: return u"无法输入";
    }
    return u"";
}

ShortestWay::ShortestWay(const CodeTable& table, int maxCode, std::u16string_view usedCodes,
                         const Punctuation* marks)
    : entries_(table, maxCode, usedCodes), marks_(marks) {
    startsMark_.assign(65536, false);
    if (marks_)
        for (char16_t key = 0x21; key < 0x7F; ++key) {
            if (entries_.isCodeLetter(key)) continue; // typed as a code letter, never its mark
            for (const std::u16string& form : marks_->forms(key))
                if (!form.empty() && markKeys_.emplace(form, key).second)
                    startsMark_[form.front()] = true;
        }
}

char16_t ShortestWay::markKey(std::u16string_view mark) const {
    if (mark.empty() || !startsMark_[mark.front()]) return 0;
    const auto found = markKeys_.find(mark);
    return found == markKeys_.end() ? 0 : found->second;
}

WayStep ShortestWay::stepOf(std::u16string_view item, const EntryWays::Choice& choice) const {
    WayStep step;
    step.text = item;
    step.code = choice.typed;
    step.candidate = choice.rank + 1;
    step.keys = choice.typed;
    const int pages = choice.rank / kCandidatesPerPage;
    step.keys.append(static_cast<std::size_t>(pages), kPageKey);
    const int letters = static_cast<int>(choice.typed.size());
    if (choice.keys > letters + pages)
        step.keys.push_back(static_cast<char16_t>(u'0' + choice.rank % kCandidatesPerPage + 1));
    step.keyCount = static_cast<int>(step.keys.size());
    if (item.size() > 1)
        step.kind = WayKind::Phrase;
    else if (choice.rank > 0)
        step.kind = WayKind::Candidate;
    else if (entries_.maxCode() > kLongestShapeCode)
        step.kind = WayKind::FirstCandidate;
    else if (letters >= entries_.maxCode())
        step.kind = WayKind::FullCode;
    else
        step.kind = static_cast<WayKind>(static_cast<int>(WayKind::ShortCode1) + letters - 1);
    return step;
}

WayStep ShortestWay::cheapest(std::u16string_view item) {
    const EntryWays::ItemWays& ways = entries_.of(item);
    std::optional<WayStep> best;
    for (const std::optional<EntryWays::Choice>& c : ways.own) {
        if (!c) continue;
        WayStep step = stepOf(item, *c);
        if (c->waits != EntryWays::Waits::No) {
            step.keys.push_back(kSpaceKey);
            ++step.keyCount;
        }
        if (!best || step.keyCount < best->keyCount) best = std::move(step);
    }
    if (best) return *best;
    WayStep none;
    none.text = item;
    none.keys = item;
    none.keyCount = static_cast<int>(item.size());
    return none;
}

Way ShortestWay::through(std::u16string_view text, std::span<const std::size_t> cuts, Ways ways) {
    const std::size_t n = text.size();
    const bool everyWay = ways == Ways::Every;

    // The marks of several forms the text holds: their turns are part of the state.
    struct Turning {
        char16_t key;
        int forms;
    };
    std::vector<Turning> turning;
    int turnStates = 1;
    if (marks_) {
        for (char16_t key = 0x21; key < 0x7F; ++key) {
            const std::vector<std::u16string>& forms = marks_->forms(key);
            if (forms.size() < 2 || entries_.isCodeLetter(key)) continue;
            const bool used = std::any_of(forms.begin(), forms.end(), [&](const std::u16string& f) {
                return text.find(f) != std::u16string_view::npos;
            });
            if (!used) continue;
            turning.push_back({key, static_cast<int>(forms.size())});
            turnStates *= static_cast<int>(forms.size());
            if (turnStates > kMostTurnStates) break;
        }
        if (turnStates > kMostTurnStates) {
            turning.clear();
            turnStates = 1;
        }
    }
    const int states = 3 * turnStates;
    const auto turnOf = [&](int t, std::size_t j) {
        for (std::size_t k = 0; k < j; ++k)
            t /= turning[k].forms;
        return t % turning[j].forms;
    };
    const auto withTurn = [&](int t, std::size_t j, int turn) {
        int unit = 1;
        for (std::size_t k = 0; k < j; ++k)
            unit *= turning[k].forms;
        return t + (turn - turnOf(t, j)) * unit;
    };

    // cost[i * states + s]: fewest keys to have typed text[0, i) and be in state s
    // (a waiting candidate 1, and the marks' turns).
    // Turn: a mark of several forms pressed and taken back, for its turn only, pushing in a
    // waiting candidate as it goes.
    enum class StepType : std::uint8_t { Code, Mark, Direct, Turn };
    struct Back {
        std::int32_t from = -1;
        std::uint8_t fromState = 0;
        std::uint8_t length = 0;
        StepType type = StepType::Direct;
    };
    std::vector<long long> cost;
    std::vector<Back> back;
    const auto reach = [&](std::size_t to, int state, long long keys, std::size_t from,
                           int fromState, std::size_t length, StepType type) {
        long long& c =
            cost[to * static_cast<std::size_t>(states) + static_cast<std::size_t>(state)];
        if (keys >= c) return;
        c = keys;
        back[to * static_cast<std::size_t>(states) + static_cast<std::size_t>(state)] = {
            static_cast<std::int32_t>(from), static_cast<std::uint8_t>(fromState),
            static_cast<std::uint8_t>(length), type};
    };

    // The ways out of a position, whatever the state.
    struct CodeWay {
        std::size_t length;
        const std::array<std::optional<EntryWays::Choice>, 3>* choices;
    };
    struct MarkWay {
        std::size_t length;
        char16_t key;
        int turning; // index into `turning`, -1 for a mark of one form
    };
    std::vector<CodeWay> codeWays;
    std::vector<MarkWay> markWays;
    // `lastResort`: a character some entry holds counts one key where nothing else types on
    // from it; only for a text the method cannot type otherwise (乙 where only 乙乙 has a
    // code), since the shortcut would undercut real ways.
    const auto fill = [&](bool lastResort) {
        cost.assign((n + 1) * static_cast<std::size_t>(states), kNone);
        back.assign((n + 1) * static_cast<std::size_t>(states), Back{});
        cost[0] = 0;
        std::size_t nextCut = 0;
        for (std::size_t i = 0; i < n; ++i) {
            while (nextCut < cuts.size() && cuts[nextCut] <= i)
                ++nextCut;
            const std::size_t limit = (nextCut < cuts.size() ? std::min(cuts[nextCut], n) : n) - i;
            codeWays.clear();
            markWays.clear();
            const std::size_t longest = std::min<std::size_t>(entries_.longestFrom(text[i]), limit);
            for (std::size_t k = 1; k <= longest; ++k) {
                const std::u16string_view item = text.substr(i, k);
                if (item.back() == u'\n' || item.back() == u'\r') break;
                const EntryWays::ItemWays& w = entries_.of(item);
                const auto& choices = everyWay ? w.every : w.own;
                if (std::none_of(
                        choices.begin(), choices.end(),
                        [](const std::optional<EntryWays::Choice>& c) { return c.has_value(); }))
                    continue;
                codeWays.push_back({k, &choices});
            }
            for (std::size_t k = 1; marks_ && k <= std::min(Punctuation::kLongestMark, limit);
                 ++k) {
                const char16_t key = markKey(text.substr(i, k));
                if (!key) continue;
                int index = -1;
                for (std::size_t j = 0; j < turning.size(); ++j)
                    if (turning[j].key == key) index = static_cast<int>(j);
                markWays.push_back({k, key, index});
            }
            const char16_t c = text[i];
            const std::size_t directLength =
                isHighSurrogate(c) && limit >= 2 && isLowSurrogate(text[i + 1]) ? 2 : 1;
            // A character goes in as it is when it is ASCII or a line break, and counts one key
            // when the method has no way at all to type it (none from here, in this text).
            const bool direct = c < 0x80 || (!entries_.inSomeEntry(c) && markWays.empty()) ||
                                (lastResort && codeWays.empty() && markWays.empty());

            // A waiting candidate may be pushed in by a mark of several forms that is then taken
            // back: two keys instead of Space's one, and the mark's next form is the other. (Not
            // in practice items: the mark would make the item checked wrong.)
            if (cuts.empty())
                for (int s = turnStates; s < states; ++s) {
                    const long long here =
                        cost[i * static_cast<std::size_t>(states) + static_cast<std::size_t>(s)];
                    if (here == kNone) continue;
                    const int turns = s % turnStates;
                    for (std::size_t j = 0; j < turning.size(); ++j)
                        reach(i, withTurn(turns, j, (turnOf(turns, j) + 1) % turning[j].forms),
                              here + 2 * kKeyCost, i, s, 0, StepType::Turn);
                }
            const FirstKey directFirst =
                c < 0x80 && isPunctuationKey(c) && !entries_.isCodeLetter(c) ? FirstKey::Mark
                                                                             : FirstKey::Other;

            for (int s = 0; s < states; ++s) {
                const long long here =
                    cost[i * static_cast<std::size_t>(states) + static_cast<std::size_t>(s)];
                if (here == kNone) continue;
                const int waiting = s / turnStates;
                const int turns = s % turnStates;
                for (const CodeWay& cw : codeWays)
                    for (int w = 0; w < 3; ++w)
                        if (const std::optional<EntryWays::Choice>& choice =
                                (*cw.choices)[static_cast<std::size_t>(w)])
                            reach(i + cw.length, w * turnStates + turns,
                                  here +
                                      (spaceBefore(waiting, FirstKey::CodeLetter) + choice->keys) *
                                          kKeyCost +
                                      choice->oddity,
                                  i, s, cw.length, StepType::Code);
                for (const MarkWay& mw : markWays) {
                    int keys = 1;
                    int nextTurns = turns;
                    if (mw.turning >= 0) {
                        const auto j = static_cast<std::size_t>(mw.turning);
                        const std::vector<std::u16string>& forms = marks_->forms(mw.key);
                        const int turn = turnOf(turns, j);
                        const std::u16string_view mark = text.substr(i, mw.length);
                        int presses = 0;
                        for (int d = 0; d < turning[j].forms; ++d)
                            if (forms[static_cast<std::size_t>((turn + d) % turning[j].forms)] ==
                                mark) {
                                presses = d + 1;
                                break;
                            }
                        if (presses == 0) continue;
                        keys = 2 * presses - 1; // each form passed is typed and taken back
                        nextTurns = withTurn(turns, j, (turn + presses) % turning[j].forms);
                    }
                    reach(i + mw.length, nextTurns, here + keys * kKeyCost, i, s, mw.length,
                          StepType::Mark);
                }
                if (direct)
                    reach(i + directLength, turns,
                          here + (spaceBefore(waiting, directFirst) + 1) * kKeyCost, i, s,
                          directLength, StepType::Direct);
            }
        }
    };
    fill(false);
    const auto end = cost.begin() + static_cast<std::ptrdiff_t>(n) * states;
    if (std::all_of(end, end + states, [](long long c) { return c == kNone; })) fill(true);

    Way way;
    way.charactersTo.assign(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        way.charactersTo[i + 1] =
            way.charactersTo[i] +
            (isLowSurrogate(text[i]) && i > 0 && isHighSurrogate(text[i - 1]) ? 0 : 1);
    way.characters = way.charactersTo[n];
    // Where the text may be cut, its last waiting candidate needs Space.
    const auto finished = [&](std::size_t i, int* bestState) {
        long long best = kNone;
        for (int s = 0; s < states; ++s) {
            const long long c =
                cost[i * static_cast<std::size_t>(states) + static_cast<std::size_t>(s)];
            if (c == kNone) continue;
            const long long total = c + (s / turnStates > 0 ? kKeyCost : 0);
            if (total < best) {
                best = total;
                if (bestState) *bestState = s;
            }
        }
        return best;
    };
    way.fewestKeysTo.assign(n + 1, -1);
    way.fewestKeysTo[0] = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        if (!cuts.empty() && !std::binary_search(cuts.begin(), cuts.end(), i) && i != n) continue;
        const long long best = finished(i, nullptr);
        if (best != kNone) way.fewestKeysTo[i] = best / kKeyCost;
    }
    int endState = 0;
    const long long total = n == 0 ? 0 : finished(n, &endState);
    way.keys = total == kNone ? 0 : total / kKeyCost; // every character has a way

    // The steps, read back from the end.
    struct Taken {
        std::size_t at;
        std::size_t length;
        int state; // after the step
        StepType type;
        int fromState;
    };
    std::vector<Taken> taken;
    for (std::size_t i = n; i > 0 && way.keys > 0;) {
        const Back& b =
            back[i * static_cast<std::size_t>(states) + static_cast<std::size_t>(endState)];
        if (b.from < 0) break;
        taken.push_back(
            {static_cast<std::size_t>(b.from), b.length, endState, b.type, b.fromState});
        i = static_cast<std::size_t>(b.from);
        endState = b.fromState;
    }
    std::reverse(taken.begin(), taken.end());
    for (std::size_t k = 0; k < taken.size(); ++k) {
        const Taken& t = taken[k];
        const std::u16string_view item = text.substr(t.at, t.length);
        WayStep step;
        if (t.type == StepType::Code) {
            const EntryWays::ItemWays& w = entries_.of(item);
            const auto& choices = everyWay ? w.every : w.own;
            step = stepOf(item, *choices[static_cast<std::size_t>(t.state / turnStates)]);
        } else if (t.type == StepType::Turn) {
            std::size_t j = 0;
            while (j + 1 < turning.size() &&
                   turnOf(t.state % turnStates, j) == turnOf(t.fromState % turnStates, j))
                ++j;
            step.keys = {turning[j].key, kBackspaceKey};
            step.keyCount = 2;
            step.kind = WayKind::Mark;
        } else if (t.type == StepType::Mark) {
            const char16_t key = markKey(item);
            const int keys =
                static_cast<int>((cost[(t.at + t.length) * static_cast<std::size_t>(states) +
                                       static_cast<std::size_t>(t.state)] -
                                  cost[t.at * static_cast<std::size_t>(states) +
                                       static_cast<std::size_t>(t.fromState)]) /
                                 kKeyCost);
            step.text = item;
            for (int p = 0; p < keys; ++p)
                step.keys.push_back(p % 2 == 0 ? key : kBackspaceKey);
            step.keyCount = keys;
            step.kind = WayKind::Mark;
        } else {
            step.text = item;
            step.keys = item;
            step.keyCount = 1;
            const bool hasWay = item.front() < 0x80;
            step.kind = hasWay ? WayKind::NoCode : WayKind::Untypable;
        }
        // A candidate left waiting takes Space unless the next step's first key pushes it.
        const int waiting = t.state / turnStates;
        if (waiting > 0) {
            FirstKey next = FirstKey::Other;
            if (k + 1 < taken.size()) {
                const Taken& after = taken[k + 1];
                next = after.type == StepType::Code ? FirstKey::CodeLetter
                       : after.type == StepType::Mark || after.type == StepType::Turn
                           ? FirstKey::Mark
                       : text[after.at] < 0x80 && isPunctuationKey(text[after.at]) &&
                               !entries_.isCodeLetter(text[after.at])
                           ? FirstKey::Mark
                           : FirstKey::Other;
            }
            if (spaceBefore(waiting, next) > 0) {
                step.keys.push_back(kSpaceKey);
                ++step.keyCount;
            }
        }
        way.steps.push_back(std::move(step));
    }
    return way;
}

} // namespace kelvo::ime
