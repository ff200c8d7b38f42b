/*
 * Draws the icon from one set of shapes. shapesAt scales a rounded cap and the outline of 字 to a
 * size. appIconImage paints these with a vertical gradient, an edge stroke and a white glyph, and
 * appIcon gathers four sizes of it. appIconSvg writes the same shapes as SVG path data, so the
 * pixel and SVG icons match.
 */
#include "AppIcon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kelvo::platform {
namespace {

// The gradient's top and bottom colours and the cap's edge colour, shared by the painted and SVG
// forms.
const QColor kTop(70, 130, 200), kBottom(30, 80, 150), kEdge(20, 50, 100);

struct IconShapes {
    QPainterPath cap;
    QPainterPath glyph;
    qreal edge;
};

// The cap and the character's outline, centred as the window has always drawn them.
IconShapes shapesAt(qreal size) {
    // One sixteenth of the size sets the margin, edge width and corner radius. At 32 pixels, m is
    // 2, the cap is (2,2,28,28) with radius 6, and the font is 19 pixels (19.84 truncated).
    const qreal m = size / 16.0;
    IconShapes s;
    s.edge = m;
    s.cap.addRoundedRect(QRectF(m, m, size - 2 * m, size - 2 * m), 3 * m, 3 * m);
    // The window's own face: another CJK face would be loaded for this one glyph.
    QFont font = QGuiApplication::font();
    font.setPixelSize(static_cast<int>(size * 0.62));
    QPainterPath glyph;
    glyph.addText(0, 0, font, QStringLiteral("字"));
    const QRectF box = glyph.boundingRect();
    // The glyph sits slightly above the middle: at 32 pixels its centre is at y 15.2 rather than
    // 16.
    const QPointF centre(size / 2.0, size * 0.95 / 2.0);
    // addText puts the baseline at the origin, so the outline lies above it. Moving the bounding
    // box's centre onto the target centres the glyph, whatever the font's metrics.
    s.glyph = glyph.translated(centre - box.center());
    return s;
}

// Writes each element as SVG path data with two decimals. MoveTo becomes M and LineTo becomes L. A
// CurveTo starts C with its first control point, and the two CurveToData elements after it add
// their points with no letter, giving "C x1 y1 x2 y2 x y".
QString svgPath(const QPainterPath& path) {
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString point = QStringLiteral("%1 %2 ").arg(e.x, 0, 'f', 2).arg(e.y, 0, 'f', 2);
        switch (e.type) {
        case QPainterPath::MoveToElement: d += u'M' + point; break;
        case QPainterPath::LineToElement: d += u'L' + point; break;
        case QPainterPath::CurveToElement: d += u'C' + point; break;
        case QPainterPath::CurveToDataElement: d += point; break;
        }
    }
    return d + u'Z';
}

} // namespace

QImage appIconImage(int size) {
    // The image is filled transparent first, so the corners outside the rounded cap stay
    // see-through.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const IconShapes s = shapesAt(size);
    QLinearGradient face(0, 0, 0, size);
    face.setColorAt(0, kTop);
    face.setColorAt(1, kBottom);
    p.fillPath(s.cap, face);
    // The edge is stroked after the fill, so it lies over the gradient; its width is the same m as
    // the margin.
    p.setPen(QPen(kEdge, s.edge));
    p.drawPath(s.cap);
    p.fillPath(s.glyph, Qt::white);
    return image;
}

QIcon appIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(appIconImage(size)));
    return icon;
}

// Every %1 takes the size. The four-string arg fills %2 to %5, and the next two calls fill %6 with
// the edge width and %7 with the glyph path.
QString appIconSvg(int size) {
    const IconShapes s = shapesAt(size);
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
               "viewBox=\"0 0 %1 %1\">\n"
               "  <defs><linearGradient id=\"face\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
               "<stop offset=\"0\" stop-color=\"%2\"/><stop offset=\"1\" stop-color=\"%3\"/>"
               "</linearGradient></defs>\n"
               "  <path d=\"%4\" fill=\"url(#face)\" stroke=\"%5\" stroke-width=\"%6\"/>\n"
               "  <path d=\"%7\" fill=\"#ffffff\" fill-rule=\"nonzero\"/>\n"
               "</svg>\n")
        .arg(size)
        .arg(kTop.name(), kBottom.name(), svgPath(s.cap), kEdge.name())
        .arg(s.edge)
        .arg(svgPath(s.glyph));
}

} // namespace kelvo::platform
