/*
 * Wraps the application's style and, when the palette has a black window, draws a one-pixel
 * outline in the text colour over check boxes, radio buttons, line edits, group boxes and plain
 * frames after the base style has painted them.
 */
#include "LookStyle.h"

#include <QPainter>
#include <QStyleOption>

namespace kelvo::platform {

LookStyle::LookStyle() : QProxyStyle(nullptr) {}

// Only exact black counts; a near-black window gets no outlines.
bool isHighContrast(const QPalette& palette) {
    return palette.color(QPalette::Window) == Qt::black;
}

void LookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (option == nullptr || !isHighContrast(option->palette)) return;
    switch (element) {
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton:
    case PE_PanelLineEdit:
    case PE_FrameLineEdit:
    case PE_FrameGroupBox:
    case PE_Frame: break;
    default: return;
    }
    painter->save();
    // Only the round outline of a radio button is antialiased; rectangles stay crisp.
    painter->setRenderHint(QPainter::Antialiasing, element == PE_IndicatorRadioButton);
    // A disabled widget is outlined in the disabled text colour.
    const QColor line =
        option->palette.color(option->state & State_Enabled ? QPalette::Active : QPalette::Disabled,
                              QPalette::WindowText);
    painter->setPen(QPen(line, 1));
    painter->setBrush(Qt::NoBrush);
    // Inset by half a pixel so that the 1-pixel pen falls on pixel centres inside the rectangle.
    const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    if (element == PE_IndicatorRadioButton)
        painter->drawEllipse(box);
    else
        painter->drawRect(box);
    painter->restore();
}

} // namespace kelvo::platform
