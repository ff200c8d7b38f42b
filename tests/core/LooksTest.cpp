#include "core/settings/Looks.h"

#include <gtest/gtest.h>
#include <string_view>

namespace kelvo::settings {
namespace {

TEST(LooksTest, TheChoiceWinsAndFollowingTheDesktopTakesItsPreference) {
    struct Case {
        LookChoice choice;
        std::optional<std::uint32_t> desktop;
        Look shown;
    } cases[] = {
        {LookChoice::FollowDesktop, std::nullopt, Look::Light}, // no portal
        {LookChoice::FollowDesktop, 0u, Look::Light},           // no preference
        {LookChoice::FollowDesktop, 1u, Look::Dark},
        {LookChoice::FollowDesktop, 2u, Look::Light},
        {LookChoice::FollowDesktop, 7u, Look::Light}, // a value no portal gives
        {LookChoice::Light, 1u, Look::Light},
        {LookChoice::Dark, 2u, Look::Dark},
        {LookChoice::HighContrast, 1u, Look::HighContrast},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookFor(c.choice, c.desktop), c.shown)
            << static_cast<int>(c.choice) << " " << c.desktop.value_or(99);
    EXPECT_EQ(lookChoiceOf(3), LookChoice::HighContrast);
    EXPECT_EQ(lookChoiceOf(4), LookChoice::FollowDesktop);
    EXPECT_EQ(lookChoiceOf(-1), LookChoice::FollowDesktop);
}

TEST(LooksTest, ALookChangesTheDefaultColoursOnlyTheLearnersChoicesStay) {
    SharedSettings s;
    s.look = Look::Dark;
    EXPECT_EQ(shownStyle(s, ModelText).Color, lookColors(Look::Dark)->modelText);
    EXPECT_EQ(shownStyle(s, WrongText).Color, lookColors(Look::Dark)->wrongText);
    EXPECT_EQ(shownStyle(s, CorrectText).Color, kSelectionHighlight) << "the palette's highlight";
    EXPECT_EQ(backColor(ProgressBack, kWhite, Look::Dark), lookColors(Look::Dark)->progressBack);
    EXPECT_EQ(backColor(ModelBack, k3DHighlight, Look::Dark), k3DHighlight);
    // Chosen in 基本设置: kept in every look.
    s.FontStyles[ModelText].Color = 0x00336699;
    s.FontStyles[WrongText].Color = 0x0000FF00;
    for (Look look : {Look::Light, Look::Dark, Look::HighContrast}) {
        s.look = look;
        EXPECT_EQ(shownStyle(s, ModelText).Color, 0x00336699);
        EXPECT_EQ(shownStyle(s, WrongText).Color, 0x0000FF00);
        EXPECT_EQ(backColor(ProgressBack, 0x00CCEEFF, look), 0x00CCEEFF);
    }
    // The light look is the colours as they always were.
    const SharedSettings light;
    EXPECT_EQ(shownStyle(light, ModelText).Color, 0);
    EXPECT_EQ(shownStyle(light, WrongText).Color, kRed);
    EXPECT_EQ(shownWrongColor(255, Look::Light), 255);
    EXPECT_EQ(shownWrongColor(1, Look::Light), 1);
    // An article's wrong characters: the look's red in practice; in a test a colour one
    // step from the text's, so it still cannot be told from the text.
    EXPECT_EQ(shownWrongColor(255, Look::Dark), lookColors(Look::Dark)->wrongText);
    EXPECT_NE(shownWrongColor(1, Look::Dark), lookColors(Look::Dark)->text);
    EXPECT_LT(contrastRatio(shownWrongColor(1, Look::Dark), lookColors(Look::Dark)->text), 1.05);
}

// WCAG AA for text: 4.5:1 in the dark and high-contrast looks, each text on what it is
// drawn on. (The model and input lines take the 3-D highlight, `light`.)
TEST(LooksTest, EveryTextOfTheDarkAndHighContrastLooksStandsOutAtWcagAA) {
    for (Look look : {Look::Dark, Look::HighContrast}) {
        const LookColors& c = *lookColors(look);
        struct Pair {
            const char* what;
            Rgb text, back;
        } pairs[] = {
            {"window text", c.windowText, c.window},
            {"text on base", c.text, c.base},
            {"button text", c.buttonText, c.button},
            {"model text on its line", c.modelText, c.light},
            {"a right character on the model line", c.highlight, c.light},
            {"a wrong character on the model line", c.wrongText, c.light},
            {"a wrong character on the input line", c.wrongText, c.light},
            {"selected text", c.highlightedText, c.highlight},
            {"tooltips", c.toolTipText, c.toolTipBase},
            {"links", c.link, c.base},
            {"placeholders", c.placeholder, c.base},
            {"the progress pane's figures", c.text, c.progressBack},
            {"disabled text", c.disabledText, c.window},
        };
        for (const Pair& p : pairs)
            EXPECT_GE(contrastRatio(p.text, p.back), 4.5)
                << static_cast<int>(look) << " " << p.what << ": " << contrastRatio(p.text, p.back);
    }
    EXPECT_NEAR(contrastRatio(0, 0x00FFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(255, 0x00FFFFFF), 4.0, 0.01); // the light look's red
}

// A colour made for white paper (a report's red, a note's dark red) shown on a dark or black
// field is lightened just enough; one that reads already is kept.
TEST(LooksTest, AColourThatDoesNotReadIsMovedJustFarEnoughToRead) {
    struct Case {
        const char* what;
        Rgb wanted, background;
    } cases[] = {
        {"red on the dark base", 0x0000FF, 0x1F1F1F},
        {"dark red on the dark window", 0x0000C0, 0x353535},
        {"dark red on black", 0x0000C0, 0x000000},
        {"pale yellow on white", 0x80FFFF, 0xFFFFFF},
        {"white on white", 0xFFFFFF, 0xFFFFFF},
        {"black on black", 0x000000, 0x000000},
    };
    for (const Case& c : cases) {
        const Rgb shown = readableOn(c.wanted, c.background);
        EXPECT_GE(contrastRatio(shown, c.background), kTextContrast) << c.what;
        // Just far enough: not all the way to white or black.
        if (shown != c.wanted) {
            EXPECT_LT(contrastRatio(shown, c.background), kTextContrast + 1.5) << c.what;
        }
        if (std::string_view(c.what).find("red") != std::string_view::npos) {
            EXPECT_GT(shown & 0xFF, (shown >> 8) & 0xFF) << c.what << ": still red";
        }
    }
    EXPECT_EQ(readableOn(0x000000, 0xFFFFFF), 0x000000u) << "black on white reads as it is";
    EXPECT_EQ(readableOn(0x0000FF, 0x1F1F1F, 3.0), 0x0000FFu) << "a lower bar keeps it";
}

} // namespace
} // namespace kelvo::settings
