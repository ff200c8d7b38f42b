/*
 * Turns the texts and font sizes of the settings dialog into the values it stores, each held to
 * its range, and copies one text style's font to the other two.
 */
#include "SettingsEdits.h"

#include <cmath>

namespace kelvo::settings {

std::int32_t countOf(std::u16string_view text, std::int32_t least, std::int32_t most) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    // Only whether the number passes the upper limit matters, so digits stop counting there.
    std::int64_t number = 0;
    // Once the number passes `most` it stops growing, so a long run of digits cannot overflow. For
    // example, "123456789" with most 10000 stops at 123456 and gives 10000.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        if (number <= most) number = number * 10 + (text[i] - u'0');
    // A minus sign gives `least` whatever the digits, so "-5" with 10..10000 gives 10. Text with
    // no digits counts as 0 and so also gives `least` unless `least` is 0.
    if (negative || number < least) return least;
    if (number > most) return most;
    return static_cast<std::int32_t>(number);
}

std::int32_t listCountOf(std::u16string_view text) {
    return countOf(text, kMinListCount, kMaxListCount);
}

std::int32_t sectionLengthOf(std::u16string_view text) {
    return countOf(text, 0, kMaxSectionLength);
}

std::int32_t wholePoints(double points) {
    // NaN, infinities, zero and negative sizes give 0, and sizes of kMaxFontSize or more give
    // kMaxFontSize, which keeps the cast to int32 below in range.
    if (!std::isfinite(points) || points <= 0) return 0;
    if (points >= kMaxFontSize) return kMaxFontSize;
    const double floor = std::floor(points);
    const double fraction = points - floor;
    auto whole = static_cast<std::int32_t>(floor);
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) ++whole;
    return whole;
}

void applyStyleToOthers(std::array<FontStyle, 3>& styles, int from) {
    // An index outside 0..2 changes nothing.
    if (from < 0 || from >= static_cast<int>(styles.size())) return;
    const FontStyle source = styles[static_cast<std::size_t>(from)];
    for (std::size_t i = 0; i < styles.size(); ++i) {
        if (static_cast<int>(i) == from) continue;
        const ColorValue ownColor = styles[i].Color;
        styles[i] = source;
        styles[i].Color = ownColor;
    }
}

} // namespace kelvo::settings
