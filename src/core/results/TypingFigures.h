#pragma once
// The figures code typists judge their typing by, worked out from the counted keys of
// an exercise (see docs/typing-figures.md for the definitions):
// 击键 keys per second, 码长 keys per character, 退格 Backspace presses that removed
// code letters, 回改 Backspace presses that removed committed text, 键准 the share of
// keys not wasted, 选重 candidates picked other than first, 打词率 the share of
// characters committed as part of a phrase.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::results {

// The keys of an exercise typed with Kelvo's own method, counted.
struct KeyCounts {
    std::int64_t keys = 0;
    std::int64_t typingMillis = 0;     // from the first key to the last
    std::int32_t codeBackspaces = 0;   // Backspace presses that removed code letters
    std::int32_t corrections = 0;      // Backspace presses that removed committed text
    std::int32_t picks = 0;            // candidates picked other than the first
    std::int64_t phraseCharacters = 0; // characters committed as part of a phrase
    bool operator==(const KeyCounts&) const = default;
};

struct TypingFigures {
    long long keys = 0;
    double seconds = 0;       // from the first key to the last
    double keysPerSecond = 0; // 击键
    double codeLength = 0;    // 码长
    int codeBackspaces = 0;   // 退格
    int corrections = 0;      // 回改
    double keyAccuracy = 0;   // 键准, 0 to 1
    int picks = 0;            // 选重
    double phraseShare = 0;   // 打词率, 0 to 1
    bool operator==(const TypingFigures&) const = default;
};

// `characters` is what the exercise counts as typed (right and wrong).
TypingFigures figuresOf(const KeyCounts& counts, long long characters);

// One figure as the learner reads it: its name and its value.
struct FigureText {
    std::u16string name;
    std::u16string value;
    bool operator==(const FigureText&) const = default;
};

// The figures in the order they matter to a learner (a narrow window shows the first
// ones only). `theoretical` is the fewest keys per character the text needs (none for
// free typing); with `keysSeen` false (the desktop's input method typed, its keys are
// not ours to see) what needs the keys reads "—".
std::vector<FigureText> figureTexts(const TypingFigures& figures, std::optional<double> theoretical,
                                    bool keysSeen);

} // namespace kelvo::results
