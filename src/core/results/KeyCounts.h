#pragma once
// The keys of an exercise typed with Kelvo's own method, counted: what every typing
// figure is worked out from (FigureCatalogue.h), and what the learning history keeps of
// them, a column each (docs/typing-figures.md says what each counts).

#include <cstdint>
#include <string_view>

namespace kelvo::results {

struct KeyCounts {
    std::int64_t keys = 0;
    std::int64_t typingMillis = 0;     // from the first key to the last
    std::int64_t codeBackspaces = 0;   // Backspace presses that removed code letters
    std::int64_t corrections = 0;      // committed characters the learner removed
    std::int64_t picks = 0;            // standing commits of a candidate other than the first
    std::int64_t phraseCharacters = 0; // standing characters committed as part of a phrase
    std::int64_t typedCharacters = 0;  // standing characters the learner typed
    std::int64_t leftKeys = 0;         // keys of the left hand's fingers, as the layout says
    std::int64_t rightKeys = 0;        // keys of the right hand's fingers
    std::int64_t droppedLetters = 0;   // code letters dropped with their code (Esc)
    bool operator==(const KeyCounts&) const = default;

    KeyCounts& operator+=(const KeyCounts& more);
};

// Each count as the history keeps it: its column, and the schema version that added it
// (a file of an older version gains the column empty).
struct CountColumn {
    std::string_view name;
    std::int64_t KeyCounts::*count;
    int sinceVersion;
};
inline constexpr CountColumn kCountColumns[] = {
    {"keys", &KeyCounts::keys, 3},
    {"typing_ms", &KeyCounts::typingMillis, 3},
    {"code_backspaces", &KeyCounts::codeBackspaces, 3},
    {"corrections", &KeyCounts::corrections, 3},
    {"picks", &KeyCounts::picks, 3},
    {"phrase_chars", &KeyCounts::phraseCharacters, 3},
    {"typed_chars", &KeyCounts::typedCharacters, 5},
    {"left_keys", &KeyCounts::leftKeys, 5},
    {"right_keys", &KeyCounts::rightKeys, 5},
    {"dropped_letters", &KeyCounts::droppedLetters, 5},
};

inline KeyCounts& KeyCounts::operator+=(const KeyCounts& more) {
    for (const CountColumn& c : kCountColumns)
        this->*c.count += more.*c.count;
    return *this;
}

} // namespace kelvo::results
