/*
 * Turns an exercise's key counts into typing figures and their display texts. figuresOf derives
 * rates and shares, leaving a figure at 0 when its divisor is zero. figureTexts then formats the
 * figures in a fixed order, writing "—" where the keys were not seen.
 */
#include "TypingFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kelvo::results {
namespace {

std::u16string decimal(double value, int places) {
    char text[32];
    // %.*f rounds to `places`, and since the digits are ASCII each byte widens to one char16_t.
    std::snprintf(text, sizeof text, "%.*f", places, value);
    std::u16string out;
    for (const char* c = text; *c; ++c)
        out.push_back(static_cast<char16_t>(*c));
    return out;
}

std::u16string whole(long long value) {
    return decimal(static_cast<double>(value), 0);
}

} // namespace

TypingFigures figuresOf(const KeyCounts& c, long long characters) {
    TypingFigures f;
    f.keys = c.keys;
    f.seconds = static_cast<double>(c.typingMillis) / 1000;
    f.codeBackspaces = c.codeBackspaces;
    f.corrections = c.corrections;
    f.picks = c.picks;
    if (f.seconds > 0) f.keysPerSecond = static_cast<double>(f.keys) / f.seconds;
    if (characters > 0) {
        f.codeLength = static_cast<double>(f.keys) / static_cast<double>(characters);
        // The share is capped at 1, so a phrase count above the characters counted never shows
        // more than 100%.
        f.phraseShare = std::min(1.0, static_cast<double>(c.phraseCharacters) /
                                          static_cast<double>(characters));
    }
    if (f.keys > 0) {
        // Each correction is weighed as the keys an average character took. With 1430 keys for 500
        // characters the code length is 2.86, so 7 backspaces and 3 corrections waste 7 + 8.58 =
        // 15.58 keys, giving (1430 - 15.58) / 1430 ≈ 0.989, shown as 99%.
        const double wasted = f.codeBackspaces + f.corrections * f.codeLength;
        f.keyAccuracy = std::clamp(
            (static_cast<double>(f.keys) - wasted) / static_cast<double>(f.keys), 0.0, 1.0);
    }
    return f;
}

std::vector<FigureText> figureTexts(const TypingFigures& f, std::optional<double> theoretical,
                                    bool keysSeen) {
    const std::u16string none = u"—";
    // The ideal code length does not depend on seen keys, so "—/2.31" can appear when keysSeen is
    // false.
    const std::u16string ideal = theoretical ? decimal(*theoretical, 2) : none;
    auto seen = [&](const std::u16string& value) { return keysSeen ? value : none; };
    // The share is rounded to the nearest whole percent.
    auto percent = [](double share) { return whole(std::llround(share * 100)) + u"%"; };
    return {{u"击键", seen(decimal(f.keysPerSecond, 2))},
            {u"码长", seen(decimal(f.codeLength, 2)) + u"/" + ideal},
            {u"退格", seen(whole(f.codeBackspaces))},
            {u"回改", seen(whole(f.corrections))},
            {u"键准", seen(percent(f.keyAccuracy))},
            {u"选重", seen(whole(f.picks))},
            {u"打词", seen(percent(f.phraseShare))}};
}

} // namespace kelvo::results
