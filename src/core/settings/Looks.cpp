#include "Looks.h"

#include <algorithm>
#include <cmath>

namespace kelvo::settings {

namespace {

constexpr Rgb rgb(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

// Greys with a slight blue, as dark desktop themes draw them; text at 13:1 on the base.
constexpr LookColors kDark{
    .window = rgb(0x2D, 0x2D, 0x30),
    .windowText = rgb(0xE8, 0xE8, 0xE8),
    .base = rgb(0x1E, 0x1E, 0x20),
    .alternateBase = rgb(0x26, 0x26, 0x29),
    .text = rgb(0xE8, 0xE8, 0xE8),
    .button = rgb(0x3A, 0x3A, 0x3E),
    .buttonText = rgb(0xE8, 0xE8, 0xE8),
    // The model and input lines take the 3-D highlight: dark, like the base.
    .light = rgb(0x24, 0x24, 0x27),
    .midlight = rgb(0x45, 0x45, 0x4A),
    .mid = rgb(0x5A, 0x5A, 0x60),
    .dark = rgb(0x16, 0x16, 0x18),
    .shadow = rgb(0x00, 0x00, 0x00),
    .highlight = rgb(0x5E, 0xA8, 0xF0),
    .highlightedText = rgb(0x10, 0x10, 0x10),
    .toolTipBase = rgb(0x3A, 0x3A, 0x3E),
    .toolTipText = rgb(0xE8, 0xE8, 0xE8),
    .link = rgb(0x7A, 0xB8, 0xFF),
    .placeholder = rgb(0x9A, 0x9A, 0x9A),
    .disabledText = rgb(0xA0, 0xA0, 0xA4),
    .modelText = rgb(0xE8, 0xE8, 0xE8),
    .wrongText = rgb(0xFF, 0x70, 0x70),
    .progressBack = rgb(0x1E, 0x1E, 0x20),
};

// Black and white, yellow for what is chosen or right.
constexpr LookColors kHighContrast{
    .window = rgb(0, 0, 0),
    .windowText = rgb(0xFF, 0xFF, 0xFF),
    .base = rgb(0, 0, 0),
    .alternateBase = rgb(0x1A, 0x1A, 0x1A),
    .text = rgb(0xFF, 0xFF, 0xFF),
    .button = rgb(0, 0, 0),
    .buttonText = rgb(0xFF, 0xFF, 0xFF),
    .light = rgb(0, 0, 0),
    .midlight = rgb(0x40, 0x40, 0x40),
    .mid = rgb(0xC0, 0xC0, 0xC0),
    .dark = rgb(0xC0, 0xC0, 0xC0),
    .shadow = rgb(0xFF, 0xFF, 0xFF),
    .highlight = rgb(0xFF, 0xFF, 0x00),
    .highlightedText = rgb(0, 0, 0),
    .toolTipBase = rgb(0, 0, 0),
    .toolTipText = rgb(0xFF, 0xFF, 0xFF),
    .link = rgb(0x00, 0xFF, 0xFF),
    .placeholder = rgb(0xC0, 0xC0, 0xC0),
    .disabledText = rgb(0xA0, 0xA0, 0xA0),
    .modelText = rgb(0xFF, 0xFF, 0xFF),
    .wrongText = rgb(0xFF, 0x60, 0x60),
    .progressBack = rgb(0, 0, 0),
};

double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Rgb c) {
    return 0.2126 * channel(c & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) +
           0.0722 * channel((c >> 16) & 0xFF);
}

// The colours of a first run: what "left at its default" means.
const SharedSettings& defaults() {
    static const SharedSettings settings;
    return settings;
}

} // namespace

Look lookFor(LookChoice choice, std::optional<std::uint32_t> desktopScheme) {
    switch (choice) {
    case LookChoice::Light: return Look::Light;
    case LookChoice::Dark: return Look::Dark;
    case LookChoice::HighContrast: return Look::HighContrast;
    case LookChoice::FollowDesktop: break;
    }
    return desktopScheme == kPrefersDark ? Look::Dark : Look::Light;
}

const LookColors* lookColors(Look look) {
    switch (look) {
    case Look::Dark: return &kDark;
    case Look::HighContrast: return &kHighContrast;
    case Look::Light: break;
    }
    return nullptr;
}

ColorValue styleColor(FontStyleIndex style, ColorValue stored, Look look) {
    const LookColors* colors = lookColors(look);
    if (!colors || stored != defaults().FontStyles[static_cast<std::size_t>(style)].Color)
        return stored;
    switch (style) {
    case ModelText: return colors->modelText;
    case WrongText: return colors->wrongText;
    case CorrectText: break; // the highlight: the look's palette has it
    }
    return stored;
}

ColorValue backColor(BackColorIndex index, ColorValue stored, Look look) {
    const LookColors* colors = lookColors(look);
    if (!colors || stored != defaults().BackColors[static_cast<std::size_t>(index)]) return stored;
    // The others are system colours: the look's palette has them.
    return index == ProgressBack ? colors->progressBack : stored;
}

FontStyle shownStyle(const SharedSettings& settings, FontStyleIndex style) {
    FontStyle shown = settings.FontStyles[static_cast<std::size_t>(style)];
    shown.Color = styleColor(style, shown.Color, settings.look);
    return shown;
}

ColorValue shownWrongColor(ColorValue wrong, Look look) {
    const LookColors* colors = lookColors(look);
    if (!colors) return wrong;
    constexpr ColorValue kRedInPractice = 255, kNearBlackInTest = 1;
    if (wrong == kRedInPractice) return colors->wrongText;
    // One step off the text in its red, so that the colour is still not the text's own.
    if (wrong == kNearBlackInTest) return colors->text ^ 1;
    return wrong;
}

ColorValue shownRightColor(Look look) {
    const LookColors* colors = lookColors(look);
    return colors ? colors->text : 0;
}

double contrastRatio(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isDarkPaper(Rgb background) {
    return contrastRatio(0xFFFFFF, background) >= contrastRatio(0, background);
}

Rgb readableOn(Rgb wanted, Rgb background, double minimum) {
    if (contrastRatio(wanted, background) >= minimum) return wanted;
    // Toward the end that lies farther from the background: white on dark, black on light.
    const int end = isDarkPaper(background) ? 0xFF : 0;
    auto channel = [](Rgb color, int shift) { return (static_cast<int>(color) >> shift) & 0xFF; };
    Rgb mixed = wanted;
    constexpr int kSteps = 20; // 5 % a step: the first that reads is close to the colour wanted
    for (int step = 1; step <= kSteps; ++step) {
        mixed = 0;
        for (const int shift : {0, 8, 16}) {
            const int from = channel(wanted, shift);
            mixed |= (from + (end - from) * step / kSteps) << shift;
        }
        if (contrastRatio(mixed, background) >= minimum) break;
    }
    return mixed;
}

} // namespace kelvo::settings
