/*
 * Paints a strip of finger-zone swatches with their names and, when a next finger is set, a bold
 * "下一键" label at the right. It also supplies the light and strong colour of each zone that the key
 * picture uses. describe() rebuilds the accessible name whenever the next finger changes, so a
 * screen reader hears the same text that is drawn.
 */
#include "FingerLegend.h"

#include "platform/QtText.h"

#include <QFontMetrics>
#include <QPainter>

namespace kelvo::keyboard {

namespace {

// In pixels, each zone takes kSwatch + kSpacing + the width of its name + kZoneGap, starting
// kLeftInset from the left edge.
constexpr int kSwatch = 12;   // pixels, square
constexpr int kSpacing = 6;   // between a swatch and its name
constexpr int kZoneGap = 14;  // between zones
constexpr int kLeftInset = 4; // from the pane's left edge

QString nextText(Finger finger) {
    return QStringLiteral("下一键：") + platform::toQString(std::u16string(fingerName(finger)));
}

} // namespace

// Zone::None and any value not listed give white, which leaves a picture unchanged under
// multiplication.
QColor zoneColor(Zone zone) {
    switch (zone) {
    case Zone::Pinky: return {0xE6, 0xC8, 0xF0};  // lavender
    case Zone::Ring: return {0xC4, 0xDA, 0xF6};   // blue
    case Zone::Middle: return {0xC6, 0xEA, 0xC6}; // green
    case Zone::Index: return {0xFA, 0xE0, 0xA8};  // amber
    case Zone::Thumb: return {0xDC, 0xDC, 0xDC};  // grey
    case Zone::None: break;
    }
    return Qt::white;
}

// Zone::None and any value not listed give black.
QColor zoneMarkColor(Zone zone) {
    switch (zone) {
    case Zone::Pinky: return {0x9C, 0x5C, 0xB8};
    case Zone::Ring: return {0x3D, 0x7E, 0xC9};
    case Zone::Middle: return {0x3E, 0xA0, 0x4A};
    case Zone::Index: return {0xE0, 0x8A, 0x1E};
    case Zone::Thumb: return {0x80, 0x80, 0x80};
    case Zone::None: break;
    }
    return Qt::black;
}

FingerLegend::FingerLegend(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FingerLegend"));
    setFixedHeight(kHeightPixels);
    describe();
}

void FingerLegend::setNextFinger(Finger finger) {
    // Setting the same finger again causes neither a new accessible name nor a repaint.
    if (finger == next_) return;
    next_ = finger;
    describe();
    update();
}

// The name lists every zone in kZones order joined with "、", then adds the next finger after "；"
// when there is one.
void FingerLegend::describe() {
    QStringList zones;
    for (Zone zone : kZones)
        zones << platform::toQString(std::u16string(zoneName(zone)));
    QString text = QStringLiteral("手指分区：") + zones.join(QStringLiteral("、"));
    if (next_ != Finger::None) text += QStringLiteral("；") + nextText(next_);
    setAccessibleName(text);
}

void FingerLegend::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics metrics(font());
    const int middle = height() / 2;
    int x = kLeftInset;
    for (Zone zone : kZones) {
        const QString name = platform::toQString(std::u16string(zoneName(zone)));
        // The key's face and, along its foot, the zone's bar, as the keys show them.
        const QRect swatch(x, middle - kSwatch / 2, kSwatch, kSwatch);
        p.setPen(Qt::NoPen);
        p.setBrush(zoneColor(zone));
        p.drawRect(swatch);
        p.setBrush(zoneMarkColor(zone));
        // Moving the top edge down by 12 - 4 = 8 leaves a bar over the bottom 4 of the swatch's 12
        // pixels.
        p.drawRect(swatch.adjusted(0, kSwatch - kSwatch / 3, 0, 0));
        x += kSwatch + kSpacing;
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRect(x, 0, metrics.horizontalAdvance(name) + 1, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, name);
        x += metrics.horizontalAdvance(name) + kZoneGap;
    }
    if (next_ == Finger::None) return;
    // At the right, bold: what the learner looks for while typing.
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    const QString next = nextText(next_);
    const int width = QFontMetrics(bold).horizontalAdvance(next);
    // Here x already holds the end of the last zone plus kZoneGap. When the label would overlap
    // the zones, it is left out rather than drawn over them.
    if (x + width + kLeftInset > this->width()) return; // no room beside the zones
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(this->width() - width - kLeftInset, 0, width, height()),
               Qt::AlignVCenter | Qt::AlignRight, next);
}

} // namespace kelvo::keyboard
