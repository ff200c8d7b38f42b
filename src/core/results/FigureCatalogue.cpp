/*
 * Holds the catalogue as a table in the order of the Figure enumerators, checked at compile time
 * so figureDef can index it by id, together with the functions that work each figure out from
 * FigureInputs. figureValue returns none for a key-based figure when no keys were seen, calls the
 * definition's function and drops non-finite results. figureText and figureNumber then shape the
 * value for the line, the table or a spreadsheet. Speed, effective speed and correct ratio come
 * from figuresOf, fed with clamped counts. The other figures divide through ratio, which gives
 * none for a whole of zero or less. exerciseInputs builds one exercise's inputs, and += adds them
 * across exercises.
 */
#include "FigureCatalogue.h"

#include "Report.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>

namespace kelvo::results {
namespace {

using Value = std::optional<double>;

Figures reportFigures(const FigureInputs& in) {
    // Counts are held to 0 through INT32_MAX before figuresOf: a negative count becomes 0, and
    // 3,000,000,000 seconds become 2,147,483,647.
    const auto held = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, INT32_MAX));
    };
    return figuresOf(held(in.correct), held(in.wrong), held(in.seconds));
}

Value ratio(double part, double whole) {
    if (whole <= 0) return std::nullopt;
    return part / whole;
}

Value speed(const FigureInputs& in) {
    return reportFigures(in).speed;
}
Value effectiveSpeed(const FigureInputs& in) {
    return reportFigures(in).effective;
}
Value correctRatio(const FigureInputs& in) {
    return reportFigures(in).ratio;
}

Value keysPerSecond(const FigureInputs& in) {
    // Keys per second from milliseconds: 346 keys over 100,000 ms give 3.46.
    if (!in.keys) return std::nullopt;
    return ratio(static_cast<double>(in.keys->keys) * 1000,
                 static_cast<double>(in.keys->typingMillis));
}

Value codeLength(const FigureInputs& in) {
    if (!in.keys) return std::nullopt;
    // Only the characters of exercises whose keys were seen divide the keys: 240 keys over 100
    // such characters give 2.40.
    return ratio(static_cast<double>(in.keys->keys), static_cast<double>(in.keyedCharacters));
}

Value idealCodeLength(const FigureInputs& in) {
    // Because exerciseInputs stores 理论码长 times characters, this is the character-weighted mean
    // over the exercises that have one.
    return ratio(in.idealKeys, static_cast<double>(in.idealCharacters));
}

// Typing other text than the model's (wrong characters) may take fewer keys than the
// model's plan: no typing is more than all efficient.
Value efficiency(const FigureInputs& in) {
    const Value ideal = idealCodeLength(in), actual = codeLength(in);
    if (!ideal || !actual) return std::nullopt;
    const Value share = ratio(*ideal, *actual);
    if (!share) return std::nullopt;
    // With 理论码长 2.13 and 码长 2.40 the share is 0.8875, shown with no decimals as 89%.
    return std::min(1.0, *share);
}

Value count(const FigureInputs& in, std::int64_t KeyCounts::*member) {
    if (!in.keys) return std::nullopt;
    return static_cast<double>((*in.keys).*member);
}
Value codeBackspaces(const FigureInputs& in) {
    return count(in, &KeyCounts::codeBackspaces);
}
Value corrections(const FigureInputs& in) {
    return count(in, &KeyCounts::corrections);
}
Value picks(const FigureInputs& in) {
    return count(in, &KeyCounts::picks);
}

// Each code Backspace and each code letter dropped wastes a key; each character taken back
// wastes the keys a character committed costs on average (those taken back counted too, so
// that text typed and all deleted again is all waste).
Value keyAccuracy(const FigureInputs& in) {
    if (!in.keys || in.keys->keys <= 0) return std::nullopt;
    const double keys = static_cast<double>(in.keys->keys);
    const double committed = static_cast<double>(in.keyedCharacters + in.keys->corrections);
    const double perCharacter = committed > 0 ? keys / committed : 0;
    const double wasted = static_cast<double>(in.keys->codeBackspaces + in.keys->droppedLetters) +
                          static_cast<double>(in.keys->corrections) * perCharacter;
    // For 240 keys, 100 keyed characters, 20 corrections, 10 code Backspaces and 2 dropped
    // letters, a character costs 2 keys and 12 + 40 = 52 keys are wasted. That gives (240 - 52) /
    // 240, about 0.78, shown as 78%; waste beyond the keys clamps to 0.
    return std::clamp((keys - wasted) / keys, 0.0, 1.0);
}

Value phraseShare(const FigureInputs& in) {
    if (!in.keys) return std::nullopt;
    // Records kept before the standing characters were counted divide by the characters.
    const std::int64_t characters =
        in.keys->typedCharacters > 0 ? in.keys->typedCharacters : in.keyedCharacters;
    const Value share =
        ratio(static_cast<double>(in.keys->phraseCharacters), static_cast<double>(characters));
    if (!share) return std::nullopt;
    return std::min(1.0, *share);
}

Value hands(const FigureInputs& in) {
    if (!in.keys) return std::nullopt;
    // Gives none when neither hand was counted; 480 left and 520 right give 0.48, shown as
    // "48:52".
    return ratio(static_cast<double>(in.keys->leftKeys),
                 static_cast<double>(in.keys->leftKeys + in.keys->rightKeys));
}

constexpr FigureFormat kNumber = FigureFormat::Number;
constexpr FigureFormat kPercent = FigureFormat::Percent;

// The order is the line's, then the table's: what matters to a learner first.
constexpr std::array kCatalogue = {
    FigureDef{Figure::Speed, u"速度", u"速度(字/分钟)", u"字/分钟", kNumber, 1, 64, OnLine::No,
              false, true, speed},
    FigureDef{Figure::EffectiveSpeed, u"有效速度", u"有效速度(字/分钟)", u"字/分钟", kNumber, 1, 72,
              OnLine::No, false, true, effectiveSpeed},
    FigureDef{Figure::CorrectRatio, u"正确率", u"正确率(%)", u"%", kNumber, 1, 64, OnLine::No,
              false, true, correctRatio},
    FigureDef{Figure::KeysPerSecond, u"击键", u"击键(键/秒)", u"键/秒", kNumber, 2, 60, OnLine::Own,
              true, true, keysPerSecond},
    FigureDef{Figure::CodeLength, u"码长", u"码长(键/字)", u"键/字", kNumber, 2, 60, OnLine::Own,
              true, true, codeLength},
    FigureDef{Figure::IdealCodeLength, u"理论码长", u"理论码长(键/字)", u"键/字", kNumber, 2, 72,
              OnLine::Beside, false, false, idealCodeLength},
    FigureDef{Figure::Efficiency, u"效率", u"效率(%)", u"%", kPercent, 0, 52, OnLine::Own, true,
              false, efficiency},
    FigureDef{Figure::CodeBackspaces, u"退格", u"退格", u"", kNumber, 0, 44, OnLine::Own, true,
              false, codeBackspaces},
    FigureDef{Figure::Corrections, u"回改", u"回改", u"", kNumber, 0, 44, OnLine::Own, true, false,
              corrections},
    FigureDef{Figure::KeyAccuracy, u"键准", u"键准(%)", u"%", kPercent, 0, 56, OnLine::Own, true,
              false, keyAccuracy},
    FigureDef{Figure::Picks, u"选重", u"选重", u"", kNumber, 0, 44, OnLine::Own, true, false,
              picks},
    FigureDef{Figure::PhraseShare, u"打词", u"打词(%)", u"%", kPercent, 0, 56, OnLine::Own, true,
              false, phraseShare},
    FigureDef{Figure::Hands, u"左右手", u"左右手(左:右)", u"", FigureFormat::LeftRight, 0, 76,
              OnLine::Own, true, false, hands},
};

constexpr bool inIdOrder() {
    for (std::size_t i = 0; i < kCatalogue.size(); ++i)
        if (static_cast<std::size_t>(kCatalogue[i].id) != i) return false;
    return true;
}
static_assert(inIdOrder(), "figureDef looks a figure up by its place");

std::u16string ascii(const char* text) {
    std::u16string out;
    for (const char* c = text; *c; ++c)
        out.push_back(static_cast<char16_t>(*c));
    return out;
}

std::u16string decimal(double value, int places) {
    char text[64];
    // Places are held to 0 through 6 so the precision stays bounded; 3.456 with 2 places gives
    // "3.46".
    std::snprintf(text, sizeof text, "%.*f", std::clamp(places, 0, 6), value);
    return ascii(text);
}

} // namespace

FigureInputs& FigureInputs::operator+=(const FigureInputs& more) {
    correct += more.correct;
    wrong += more.wrong;
    seconds += more.seconds;
    // Keys stay none until an added exercise has them, so a total over exercises whose keys were
    // never seen keeps the key figures unknown.
    if (more.keys) {
        if (keys)
            *keys += *more.keys;
        else
            keys = more.keys;
    }
    keyedCharacters += more.keyedCharacters;
    idealKeys += more.idealKeys;
    idealCharacters += more.idealCharacters;
    return *this;
}

FigureInputs exerciseInputs(std::int64_t correct, std::int64_t wrong, std::int64_t seconds,
                            const std::optional<KeyCounts>& keys, std::optional<double> ideal) {
    FigureInputs in;
    in.correct = correct;
    in.wrong = wrong;
    in.seconds = seconds;
    const std::int64_t characters = correct + wrong;
    in.keys = keys;
    if (keys) in.keyedCharacters = characters;
    // 理论码长 is stored as a key total: 2.13 over 100 characters gives 213 keys. A non-finite value
    // or no characters leaves the exercise out of the ideal figures.
    if (ideal && std::isfinite(*ideal) && characters > 0) {
        in.idealKeys = *ideal * static_cast<double>(characters);
        in.idealCharacters = characters;
    }
    return in;
}

std::span<const FigureDef> figureCatalogue() {
    return kCatalogue;
}

const FigureDef& figureDef(Figure id) {
    return kCatalogue[static_cast<std::size_t>(id)];
}

std::optional<double> figureValue(Figure id, const FigureInputs& inputs) {
    const FigureDef& def = figureDef(id);
    // Figures that need no keys, such as speed, are still worked out without them.
    if (def.needsKeys && !inputs.keys) return std::nullopt;
    const Value v = def.value(inputs);
    if (v && !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<double> figureNumber(const FigureDef& def, std::optional<double> value) {
    if (!value) return std::nullopt;
    // Percent and LeftRight values are shares and are scaled; a Number figure passes unchanged,
    // even one whose unit is %.
    return def.format == FigureFormat::Number ? *value : *value * 100;
}

std::u16string figureText(const FigureDef& def, std::optional<double> value) {
    if (!value) return u"—";
    switch (def.format) {
    case FigureFormat::Number:
        // A Number figure whose unit is % gets the sign appended without scaling.
        return decimal(*value, def.decimals) + (def.unit == u"%" ? u"%" : u"");
    case FigureFormat::Percent: return decimal(*value * 100, def.decimals) + u"%";
    case FigureFormat::LeftRight: {
        // Left is rounded to a whole percent and right is the rest, so the two always make 100:
        // 0.4851 gives 49:51.
        const long long left = std::llround(std::clamp(*value, 0.0, 1.0) * 100);
        return decimal(static_cast<double>(left), 0) + u":" +
               decimal(static_cast<double>(100 - left), 0);
    }
    }
    return u"—";
}

std::vector<FigureText> lineTexts(const FigureInputs& inputs) {
    std::vector<FigureText> out;
    for (const FigureDef& def : kCatalogue) {
        if (def.line == OnLine::No) continue;
        const std::u16string text = figureText(def, figureValue(def.id, inputs));
        // A Beside figure joins the entry before it: 码长's 2.40 and 理论码长's 2.13 become "2.40/2.13";
        // with nothing before it, it takes an entry of its own.
        if (def.line == OnLine::Beside && !out.empty())
            out.back().value += u"/" + text;
        else
            out.push_back({std::u16string(def.caption), text});
    }
    return out;
}

} // namespace kelvo::results
