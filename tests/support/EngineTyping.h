#pragma once
// A text typed with the real internal input method, key by key, every key given to it as
// the input line gives it: what the planner's fewest keys are checked against. The fewest
// keys are found by trying every key in turn (breadth first, each state once); random
// ways type the text by keys drawn at random.

#include "core/ime/IMEDriver.h"
#include "core/ime/InternalInput.h"
#include "core/ime/Punctuation.h"

#include <deque>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kelvo::testing {

struct EngineKey {
    int keyCode = 0;        // for key down (0: one the method does nothing with)
    char16_t character = 0; // for the character, unless key down consumed it
};

class EngineTyping {
public:
    EngineTyping(ime::IMEDriver& engine, std::u16string target)
        : engine_(engine), target_(std::move(target)) {
        for (char16_t c : engine.UsedCodes())
            keys_.push_back({c >= u'a' && c <= u'z' ? c - 32 : c, c});
        for (int d = 1; d <= 9; ++d)
            keys_.push_back({'0' + d, static_cast<char16_t>(u'0' + d)});
        keys_.push_back({32, u' '});
        keys_.push_back({34, 0}); // Page Down
        bool turns = false;
        for (char16_t key = 0x21; key < 0x7F; ++key) {
            const std::vector<std::u16string>& forms = engine.punctuation().forms(key);
            bool used = false;
            for (const std::u16string& f : forms)
                used = used || target_.find(f) != std::u16string::npos;
            if (!used) continue;
            keys_.push_back({0, key});
            turns = turns || forms.size() > 1;
        }
        // Backspace only where a mark's other form may have to be typed and taken back.
        if (turns) keys_.push_back({8, 8});
        backspace_ = turns;
        for (char16_t c : target_)
            if (asItIs(c)) keys_.push_back({0, c});
    }

    // Characters typed as they are: ASCII, and what the method cannot type at all (no
    // entry holds it, no mark is it), which counts one key.
    bool asItIs(char16_t c) const {
        if (c < 0x80) return true;
        if (engine_.punctuation().keyFor(std::u16string_view(&c, 1))) return false;
        return engine_.table().text().find(c) == std::u16string::npos;
    }

    struct Outcome {
        std::u16string typed;
        std::u16string code;
        int page = -1;
        std::u16string turns; // each mark key's turn
        bool done() const { return code.empty(); }
    };

    Outcome replay(const std::vector<EngineKey>& keys) {
        engine_.PrCurrentCode(u"");
        Line line;
        ime::InternalInput input(engine_, line, line);
        input.InternalIMEOn = true;
        for (const EngineKey& k : keys) {
            if (input.keyDown(k.keyCode)) continue;
            const int c = input.keyPress(k.character);
            if (c == 8) {
                if (!line.typed.empty()) line.typed.pop_back();
            } else if (c != 0) {
                line.typed.push_back(static_cast<char16_t>(c));
            }
        }
        Outcome out{line.typed, input.code(), engine_.DispStartPoint(), {}};
        for (char16_t key = 0x21; key < 0x7F; ++key)
            out.turns.push_back(static_cast<char16_t>(input.punctuationTurn(key)));
        return out;
    }

    // The text typed so far leads to the target (or, while a mark's other form may need
    // taking back, one character past it).
    bool onTheWay(const Outcome& o) const {
        if (target_.starts_with(o.typed)) return true;
        return backspace_ && !o.typed.empty() &&
               target_.starts_with(std::u16string_view(o.typed).substr(0, o.typed.size() - 1));
    }
    bool reached(const Outcome& o) const { return o.typed == target_ && o.done(); }

    // The fewest keys that type the target with nothing left waiting; none within `most`.
    std::optional<int> fewestKeys(int most) {
        if (target_.empty()) return 0;
        std::deque<std::vector<EngineKey>> queue{{}};
        std::set<std::u16string> seen;
        while (!queue.empty()) {
            const std::vector<EngineKey> keys = std::move(queue.front());
            queue.pop_front();
            if (static_cast<int>(keys.size()) >= most) continue;
            for (const EngineKey& k : keys_) {
                std::vector<EngineKey> next = keys;
                next.push_back(k);
                const Outcome o = replay(next);
                if (!onTheWay(o)) continue;
                if (reached(o)) {
                    found_ = next;
                    return static_cast<int>(next.size());
                }
                const std::u16string state = o.typed + u'|' + o.code + u'|' +
                                             static_cast<char16_t>(o.page + 2) + u'|' + o.turns;
                if (seen.insert(state).second) queue.push_back(std::move(next));
            }
        }
        return std::nullopt;
    }

    // The keys of the way fewestKeys found, as text: letters, "_" Space, ">" Page Down,
    // "⌫" Backspace.
    std::u16string foundKeys() const {
        std::u16string out;
        for (const EngineKey& k : found_)
            out += k.keyCode == 34       ? u'>'
                   : k.character == u' ' ? u'_'
                   : k.character == 8    ? u'⌫'
                                         : k.character;
        return out;
    }

    // A way drawn at random: keys that lead off the way are not kept. The keys of a way
    // that reached the target, none when `most` keys did not.
    std::optional<int> randomWay(std::mt19937& random, int most) {
        std::vector<EngineKey> keys;
        std::uniform_int_distribution<std::size_t> pick(0, keys_.size() - 1);
        for (int tries = 0; tries < most * 20 && static_cast<int>(keys.size()) < most; ++tries) {
            keys.push_back(keys_[pick(random)]);
            const Outcome o = replay(keys);
            if (!onTheWay(o)) {
                keys.pop_back();
                continue;
            }
            if (reached(o)) return static_cast<int>(keys.size());
        }
        return std::nullopt;
    }

private:
    class Line : public ime::InputSurface, public ime::TextSink {
    public:
        void showCode(const std::u16string&) override {}
        void showCandidates(const std::u16string&) override {}
        void beep() override {}
        void showPunctuation(bool) override {}
        void insert(std::u16string_view text) override { typed += text; }
        bool articleRunning() const override { return false; }
        std::u16string typed;
    };

    ime::IMEDriver& engine_;
    std::u16string target_;
    std::vector<EngineKey> keys_;
    std::vector<EngineKey> found_;
    bool backspace_ = false;
};

} // namespace kelvo::testing
