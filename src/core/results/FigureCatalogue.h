#pragma once
// Every figure Kelvo shows of an exercise, named once: its caption, its column header,
// its unit and decimals, how it is worked out from the counts, and whether it is unknown
// when Kelvo did not see the keys. The figures line, the history's table and exports, the
// charts and the spoken texts all read this catalogue; docs/typing-figures.md says what
// each counts.

#include "KeyCounts.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::results {

// What the figures of one exercise, or of several taken together, are worked out from.
// Adding two adds their counts.
struct FigureInputs {
    std::int64_t correct = 0;
    std::int64_t wrong = 0;
    std::int64_t seconds = 0;
    // The keys of the exercises whose keys Kelvo saw, and those exercises' characters.
    std::optional<KeyCounts> keys;
    std::int64_t keyedCharacters = 0;
    // The fewest keys the exercises' texts need (those that have a 理论码长), and their
    // characters.
    double idealKeys = 0;
    std::int64_t idealCharacters = 0;

    FigureInputs& operator+=(const FigureInputs& more);
};

// The inputs of one exercise: `ideal` is its 理论码长, none where it has none.
FigureInputs exerciseInputs(std::int64_t correct, std::int64_t wrong, std::int64_t seconds,
                            const std::optional<KeyCounts>& keys, std::optional<double> ideal);

enum class Figure : std::uint8_t {
    Speed,
    EffectiveSpeed,
    CorrectRatio,
    KeysPerSecond,
    CodeLength,
    IdealCodeLength,
    Efficiency,
    CodeBackspaces,
    Corrections,
    KeyAccuracy,
    Picks,
    PhraseShare,
    Hands,
};

enum class FigureFormat : std::uint8_t {
    Number,
    Percent,   // a share, shown ×100 with "%"
    LeftRight, // the left hand's share: "48:52", left then right
};

// Where the figures line shows a figure.
enum class OnLine : std::uint8_t {
    No,     // the progress pane shows it
    Own,    // a figure of its own: "击键 3.46"
    Beside, // after the figure before it: "码长 2.40/2.13"
};

struct FigureDef {
    Figure id;
    std::u16string_view caption; // as the line and spoken texts name it
    std::u16string_view header;  // the history's column and the exports' (unit in brackets)
    std::u16string_view unit;    // of a chart's axis; empty for none
    FigureFormat format;
    int decimals;
    int columnWidth; // pixels in the history's table
    OnLine line;
    bool needsKeys; // unknown where Kelvo did not see the keys
    bool charted; // 学习记录 draws a chart of it per day (码长's draws 理论码长 beside it)
    std::optional<double> (*value)(const FigureInputs&);
};

// The figures in the order they are shown (line, columns, exports).
std::span<const FigureDef> figureCatalogue();
const FigureDef& figureDef(Figure id);

// The figure's value; none when it cannot be told (nothing to divide by, keys not seen).
std::optional<double> figureValue(Figure id, const FigureInputs& inputs);
// As the line and the table show it: "3.46", "93%", "48:52"; "—" for none.
std::u16string figureText(const FigureDef& def, std::optional<double> value);
// As a spreadsheet cell holds it: the shown number (a share ×100), none for none.
std::optional<double> figureNumber(const FigureDef& def, std::optional<double> value);

// One figure as the learner reads it on the line: its caption and its value.
struct FigureText {
    std::u16string name;
    std::u16string value;
    bool operator==(const FigureText&) const = default;
};
// The line's figures in order, a figure shown beside another joined to it by "/".
std::vector<FigureText> lineTexts(const FigureInputs& inputs);

} // namespace kelvo::results
