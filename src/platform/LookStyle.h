#pragma once
// The desktop's widget style, with one thing added for the high-contrast look: the styles
// draw the outlines of check boxes, radio buttons, fields and framed boxes a shade darker
// than the window, which on its black is no outline at all. There they are drawn in the
// text's colour.

#include <QProxyStyle>

namespace kelvo::platform {

class LookStyle : public QProxyStyle {
    Q_OBJECT
public:
    LookStyle(); // over the style the application would have had

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

// Whether `palette` is the high-contrast look's: black windows.
bool isHighContrast(const QPalette& palette);

} // namespace kelvo::platform
