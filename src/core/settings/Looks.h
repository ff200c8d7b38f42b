#pragma once
// The looks of the window: light (the colours the program has always had), dark and
// high contrast, and which one the learner's choice and the desktop's preference give.
// A look sets the window's palette and the default colours of the text styles and
// panes; a colour the learner chose in 基本设置 is kept in every look.

#include "Settings.h"

#include <cstdint>
#include <optional>

namespace kelvo::settings {

// What the learner chose (功能 → 外观), as stored.
enum class LookChoice : std::int32_t { FollowDesktop = 0, Light = 1, Dark = 2, HighContrast = 3 };
constexpr LookChoice lookChoiceOf(std::int32_t stored) {
    return stored >= 0 && stored <= 3 ? static_cast<LookChoice>(stored) : LookChoice::FollowDesktop;
}

// The freedesktop appearance preference "color-scheme": 1 prefers dark, 2 prefers light,
// 0 (or none at all) says nothing, and the light look stands.
constexpr std::uint32_t kPrefersDark = 1;
Look lookFor(LookChoice choice, std::optional<std::uint32_t> desktopScheme);

// An RGB colour, 0x00BBGGRR as the settings store colours.
using Rgb = ColorValue;

// The palette of a dark or high-contrast look, and the colours it gives the styles and
// panes the learner left at their defaults.
struct LookColors {
    Rgb window, windowText, base, alternateBase, text, button, buttonText;
    Rgb light, midlight, mid, dark, shadow;
    Rgb highlight, highlightedText, toolTipBase, toolTipText, link, placeholder, disabledText;
    Rgb modelText;    // the model text, black by default
    Rgb wrongText;    // a wrong character, red by default
    Rgb progressBack; // the progress pane, white by default
};
// Dark or high contrast; the light look has none (the desktop's palette stands).
const LookColors* lookColors(Look look);

// The colour a text style shows in `look`: the look's when the learner left it as it
// comes, the learner's otherwise.
ColorValue styleColor(FontStyleIndex style, ColorValue stored, Look look);
// The same for a background colour (BackColors index).
ColorValue backColor(BackColorIndex index, ColorValue stored, Look look);

// The style as `settings` show it in their look.
FontStyle shownStyle(const SharedSettings& settings, FontStyleIndex style);
// A wrong character of an article in the input line: red in practice (255), in a test a
// colour that cannot be told from the text (1); each as the look shows it.
ColorValue shownWrongColor(ColorValue wrong, Look look);
// A right character of an article in the input line: black (0), or the look's text.
ColorValue shownRightColor(Look look);

// WCAG 2 contrast ratio of two RGB colours, 1 to 21.
double contrastRatio(Rgb a, Rgb b);

// Whether white stands out from `background` more than black does: dark paper.
bool isDarkPaper(Rgb background);

// What text needs against its background to be read: WCAG AA for text.
constexpr double kTextContrast = 4.5;
// `wanted` as text on `background`: itself when it reads, else mixed toward white (on a dark
// background) or black (on a light one) just far enough that it does; its hue stays.
Rgb readableOn(Rgb wanted, Rgb background, double minimum = kTextContrast);

} // namespace kelvo::settings
