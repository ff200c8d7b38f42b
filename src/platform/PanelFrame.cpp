#include "PanelFrame.h"

#include <QPainter>

namespace kelvo::platform {

PanelFrame::PanelFrame(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
}

void PanelFrame::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    paintBorder();
}

void PanelFrame::paintBorder() {
    QPainter p(this);
    // Each side is a band one device pixel wide along the edge, filled: a band lies
    // on whole device pixels at any scale, where a line may fall between them.
    const qreal px = 1.0 / p.device()->devicePixelRatioF();
    const QRectF r = rect();
    const QColor color = palette().color(QPalette::Mid);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), px), color);
    p.fillRect(QRectF(r.left(), r.bottom() - px, r.width(), px), color);
    p.fillRect(QRectF(r.left(), r.top(), px, r.height()), color);
    p.fillRect(QRectF(r.right() - px, r.top(), px, r.height()), color);
}

} // namespace kelvo::platform
