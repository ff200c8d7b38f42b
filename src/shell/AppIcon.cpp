/*
 * Draws the program icon at four sizes, each a rounded key cap with a blue gradient, dark outline
 * and white glyph, and gathers the pixmaps into one QIcon.
 */
#include "AppIcon.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kelvo::shell {

QIcon appIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // m scales a 16-pixel design. At 16 px, m is 1, giving a 1-pixel inset and a 3-pixel
        // corner radius; at 64 px, m is 4, giving 4 and 12.
        const qreal m = size / 16.0;
        QPainterPath cap;
        cap.addRoundedRect(QRectF(m, m, size - 2 * m, size - 2 * m), 3 * m, 3 * m);
        QLinearGradient face(0, 0, 0, size);
        face.setColorAt(0, QColor(70, 130, 200));
        face.setColorAt(1, QColor(30, 80, 150));
        p.fillPath(cap, face);
        p.setPen(QPen(QColor(20, 50, 100), m));
        p.drawPath(cap);
        // The window's own face: another CJK face would be loaded for this one glyph.
        QFont glyphFont = QApplication::font();
        glyphFont.setPixelSize(static_cast<int>(size * 0.62));
        p.setFont(glyphFont);
        p.setPen(Qt::white);
        // The glyph is centred in a box 95% of the cap's height, which lifts it slightly. At 32 px
        // its pixel size is int(19.84) = 19.
        p.drawText(QRectF(0, 0, size, size * 0.95), Qt::AlignCenter, QStringLiteral("字"));
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace kelvo::shell
