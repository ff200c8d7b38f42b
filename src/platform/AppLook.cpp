/*
 * Turns a settings look into a QPalette and puts it on the application. startingPalette keeps the
 * palette the application had when it was first called. paletteOf returns that kept palette for a
 * look with no colour table. readableText changes a colour only when the background counts as dark
 * paper.
 */
#include "AppLook.h"

#include "LookStyle.h"
#include "SystemColors.h"

#include <QApplication>

namespace kelvo::platform {

namespace {

// The static is set on the first call only; later palette changes never reach it.
const QPalette& startingPalette() {
    static const QPalette palette = QApplication::palette();
    return palette;
}

} // namespace

QPalette paletteOf(settings::Look look) {
    const settings::LookColors* c = settings::lookColors(look);
    // A look without its own colour table, the light look, gets the kept starting palette.
    if (!c) return startingPalette();
    auto color = [](settings::Rgb value) { return colorFromValue(value); };
    QPalette p;
    // BrightText reuses the text colour and LinkVisited reuses the link colour.
    const std::pair<QPalette::ColorRole, settings::Rgb> roles[] = {
        {QPalette::Window, c->window},
        {QPalette::WindowText, c->windowText},
        {QPalette::Base, c->base},
        {QPalette::AlternateBase, c->alternateBase},
        {QPalette::Text, c->text},
        {QPalette::Button, c->button},
        {QPalette::ButtonText, c->buttonText},
        {QPalette::BrightText, c->text},
        {QPalette::Light, c->light},
        {QPalette::Midlight, c->midlight},
        {QPalette::Mid, c->mid},
        {QPalette::Dark, c->dark},
        {QPalette::Shadow, c->shadow},
        {QPalette::Highlight, c->highlight},
        {QPalette::HighlightedText, c->highlightedText},
        {QPalette::ToolTipBase, c->toolTipBase},
        {QPalette::ToolTipText, c->toolTipText},
        {QPalette::Link, c->link},
        {QPalette::LinkVisited, c->link},
        {QPalette::PlaceholderText, c->placeholder},
    };
    for (const auto& [role, value] : roles)
        p.setColor(role, color(value));
    // Only the Disabled group gets the disabled text colour, and only for these three text roles;
    // every other role keeps one colour in all groups.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, color(c->disabledText));
    return p;
}

QColor readableText(const QColor& made, const QColor& background) {
    const settings::Rgb paper = valueFromColor(background);
    // On light paper the colour is returned as made.
    if (!settings::isDarkPaper(paper)) return made;
    return colorFromValue(settings::readableOn(valueFromColor(made), paper));
}

// startingPalette is read before setPalette, so its first capture is the start palette and not a
// look's.
void applyLook(settings::Look look) {
    (void)startingPalette();
    // The outlines the high-contrast look needs come with a style of their own, put on the
    // first time that look is shown (a style set afterwards would reset the palette).
    if (look == settings::Look::HighContrast && !qobject_cast<LookStyle*>(QApplication::style()))
        QApplication::setStyle(new LookStyle);
    QApplication::setPalette(paletteOf(look));
}

} // namespace kelvo::platform
