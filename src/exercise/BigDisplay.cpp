/*
 * Watches a label and its row through this one event filter, so that the label looks hovered
 * (underlined, red) while the pointer is on it. A left-button release on the label calls the
 * stored callback. A move over the row outside the label's rectangle restores the plain look.
 * hovered_ lets the filter skip setting the font and palette again on every move.
 */
#include "BigDisplay.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace kelvo::exercise {

BigDisplay::BigDisplay(QLabel& label, QWidget& row, std::function<void()> onClick)
    : label_(label), row_(row), onClick_(std::move(onClick)) {
    label_.setMouseTracking(true);
    row_.setMouseTracking(true);
    label_.setCursor(Qt::PointingHandCursor);
    label_.installEventFilter(this);
    row_.installEventFilter(this);
    // Starts in the plain look, so the label shows the highlight colour with no underline before
    // any pointer event.
    setHovered(false);
}

void BigDisplay::setHovered(bool hovered) {
    hovered_ = hovered;
    QFont font = label_.font();
    font.setUnderline(hovered);
    label_.setFont(font);
    QPalette palette = label_.palette();
    palette.setColor(QPalette::WindowText,
                     hovered ? QColor(255, 0, 0) : label_.palette().color(QPalette::Highlight));
    label_.setPalette(palette);
}

bool BigDisplay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &label_) {
        if ((event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) && !hovered_)
            setHovered(true);
        else if (event->type() == QEvent::MouseButtonRelease &&
                 static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && onClick_)
            onClick_();
    } else if (watched == &row_ && event->type() == QEvent::MouseMove && hovered_) {
        // A move over the label reaches the row too, passed on by the label.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // The label's geometry is in its parent's coordinates, while the event position is in the
        // row's.
        if (!label_.geometry().contains(at)) setHovered(false);
    }
    // Events are passed on and never consumed, so the label and the row still handle them
    // themselves.
    return QObject::eventFilter(watched, event);
}

} // namespace kelvo::exercise
