/*
 * Holds the pane's height in twips and signals when it changes. The background helpers give a
 * widget an opaque palette colour.
 */
#include "DockedPane.h"

namespace kelvo::platform {

DockedPane::DockedPane(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

void DockedPane::setHeightTwips(int twips) {
    // An unchanged height emits nothing, so the window lays out again only on a real change.
    if (twips == heightTwips_) return;
    heightTwips_ = twips;
    emit heightChanged();
}

void DockedPane::setBackground(const QColor& color) {
    paintBackground(this, color);
}

void paintBackground(QWidget* widget, const QColor& color, QPalette::ColorRole role) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace kelvo::platform
