#include "KeyPicture.h"

#include "FingerLegend.h"
#include "KeyPictureAccessible.h"
#include "core/keyboard/HintLabels.h"
#include "platform/QtText.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <iterator>
#include <utility>

namespace kelvo::keyboard {

namespace {

// Key boxes are given in twips of the picture, which is drawn at 96 dots per inch:
// they are placed on its pixels whatever the screen's own scale.
constexpr int kTwipsPerPicturePixel = 15;
int picturePixels(int twips) {
    return twips / kTwipsPerPicturePixel;
}

// Drawn inside the key's box, so that neighbouring outlines never cross.
void drawOutline(QPainter& p, QRectF box, int shape, int width, const QColor& color) {
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    const bool square = shape == Square || shape == Circle || shape == RoundedSquare;
    if (square) {
        const qreal side = std::min(box.width(), box.height());
        box = QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    }
    const qreal inset = width / 2.0;
    box.adjust(inset, inset, -inset, -inset);
    switch (shape) {
    case Oval:
    case Circle: p.drawEllipse(box); break;
    case RoundedRectangle:
    case RoundedSquare: {
        const qreal radius = std::min(box.width(), box.height()) / 5;
        p.drawRoundedRect(box, radius, radius);
        break;
    }
    default: p.drawRect(box); break;
    }
}

// The hint numbers stand in a badge in the key's lower left corner: the letter and the
// main root at the top of a key stay readable, and the badge never leaves the key.
constexpr qreal kBadgeInset = 2;           // pixels from the key's edge
constexpr qreal kBadgeMostOfHeight = 0.45; // of the key's height
constexpr int kBadgeLargestPixels = 15;
constexpr int kBadgeSmallestPixels = 7;

// " 1 3" as the badge shows it: "1 3", or on two lines when one is too wide.
QStringList badgeLines(const QString& label, const QFont& font, qreal room) {
    const QStringList numbers = label.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString one = numbers.join(QLatin1Char(' '));
    if (QFontMetricsF(font).horizontalAdvance(one) <= room || numbers.size() < 2) return {one};
    const qsizetype half = (numbers.size() + 1) / 2;
    return {numbers.mid(0, half).join(QLatin1Char(' ')), numbers.mid(half).join(QLatin1Char(' '))};
}

QAccessible::State pressedState() {
    QAccessible::State s;
    s.pressed = true;
    return s;
}

QAccessible::State hintedState() {
    QAccessible::State s;
    s.selected = true;
    return s;
}

} // namespace

KeyPicture::Badge KeyPicture::badgeOf(const KeyRecord& key, const QString& label) const {
    const QRectF box = boxOf(key);
    const qreal roomWidth = box.width() - 2 * kBadgeInset;
    const qreal roomHeight = box.height() * kBadgeMostOfHeight;
    Badge badge;
    badge.font = labelFont_;
    // The largest face that fits the key, on one line or, failing that, on two.
    for (int pixels = kBadgeLargestPixels; pixels >= kBadgeSmallestPixels; --pixels) {
        badge.font.setPixelSize(pixels);
        badge.lines = badgeLines(label, badge.font, roomWidth);
        const QFontMetricsF metrics(badge.font);
        qreal width = 0;
        for (const QString& line : badge.lines)
            width = std::max(width, metrics.horizontalAdvance(line));
        const qreal height = metrics.height() * static_cast<qreal>(badge.lines.size());
        const qreal pad = pixels / 4.0;
        badge.rect = QRectF(box.left() + kBadgeInset, box.bottom() - kBadgeInset - height - pad,
                            width + 2 * pad, height + pad);
        if (badge.rect.width() <= roomWidth && badge.rect.height() <= roomHeight) break;
    }
    badge.rect =
        badge.rect.intersected(box.adjusted(kBadgeInset, kBadgeInset, -kBadgeInset, -kBadgeInset));
    return badge;
}

KeyPicture::KeyPicture(QWidget* parent) : QWidget(parent) {
    // Before anything asks for the picture's interface: a name set while a screen reader
    // listens makes one, and it is kept.
    installKeyPictureAccessibility();
    setObjectName(QStringLiteral("PicKey"));
    setAccessibleName(QStringLiteral("键盘"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The hint numbers' face, bold so that small figures stay clear.
    labelFont_.setBold(true);
    resize(0, 0); // no picture yet
}

void KeyPicture::setPicture(const QPixmap& picture) {
    picture_ = picture;
    resize(picture.deviceIndependentSize().toSize());
    update();
}

void KeyPicture::setKeys(std::vector<KeyRecord> keys) {
    keys_ = std::move(keys);
    keyAt_.clear();
    for (std::size_t i = 0; i < keys_.size(); ++i)
        keyAt_[keys_[i].Index] = i;
    pressed_.clear();
    hinted_.clear();
    labels_.clear();
    update();
}

QRect KeyPicture::boxOf(const KeyRecord& key) const {
    return QRect(picturePixels(key.Left), picturePixels(key.Top), picturePixels(key.Width),
                 picturePixels(key.Height));
}

QRect KeyPicture::keyBox(int index) const {
    auto it = keyAt_.find(index);
    return it == keyAt_.end() ? QRect() : boxOf(keys_[it->second]);
}

void KeyPicture::setZonesShown(bool shown) {
    if (shown == zonesShown_) return;
    zonesShown_ = shown;
    update();
}

bool KeyPicture::hasFingers() const {
    return std::any_of(keys_.begin(), keys_.end(),
                       [](const KeyRecord& key) { return key.Finger != 0; });
}

Finger KeyPicture::fingerOf(int index) const {
    auto it = keyAt_.find(index);
    return it == keyAt_.end() ? Finger::None : keyboard::fingerOf(keys_[it->second].Finger);
}

void KeyPicture::setGreyedKeys(std::set<int> keys) {
    if (keys == greyed_) return;
    const std::set<int> before = std::exchange(greyed_, std::move(keys));
    QAccessible::State greyedState;
    greyedState.disabled = true;
    std::vector<int> changed;
    std::set_symmetric_difference(before.begin(), before.end(), greyed_.begin(), greyed_.end(),
                                  std::back_inserter(changed));
    for (const int key : changed)
        announceKeyChange(this, key, greyedState);
    update();
}

void KeyPicture::press(int index) {
    auto it = keyAt_.find(index);
    if (it == keyAt_.end() || !pressed_.insert(index).second) return; // a held key repeats
    update(boxOf(keys_[it->second]));
    announceKeyChange(this, index, pressedState());
}

void KeyPicture::release(int index) {
    auto it = keyAt_.find(index);
    if (it == keyAt_.end() || pressed_.erase(index) == 0) return;
    update(boxOf(keys_[it->second]));
    announceKeyChange(this, index, pressedState());
}

void KeyPicture::releaseUnless(const std::function<bool(int)>& held) {
    const std::set<int> pressed = pressed_;
    for (int index : pressed)
        if (!held(index)) release(index);
}

void KeyPicture::hint(int index, int position) {
    auto it = keyAt_.find(index);
    if (it == keyAt_.end()) return;
    hinted_.insert(index);
    labels_[index] = withHintNumber(labels_[index], position);
    update(boxOf(keys_[it->second])); // the badge lies inside the key
    announceKeyChange(this, index, hintedState());
}

void KeyPicture::clearHint(int index) {
    auto it = keyAt_.find(index);
    if (it == keyAt_.end()) return;
    update(boxOf(keys_[it->second]));
    hinted_.erase(index);
    labels_.erase(index);
    announceKeyChange(this, index, hintedState());
}

void KeyPicture::releaseAll() {
    if (pressed_.empty()) return;
    pressed_.clear();
    update();
}

std::u16string KeyPicture::label(int index) const {
    auto it = labels_.find(index);
    return it == labels_.end() ? std::u16string() : it->second;
}

std::vector<int> KeyPicture::hintOrder() const {
    return hintedKeysInOrder(labels_);
}

void KeyPicture::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), palette().color(QPalette::Window));
    // A sharp picture on a screen of 1.5 is drawn smaller: smoothly.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
    p.setRenderHint(QPainter::Antialiasing);
    if (zonesShown_) {
        // Multiplied in: the key's face takes the tint, its dark legends stay dark.
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        p.setPen(Qt::NoPen);
        for (const KeyRecord& key : keys_) {
            const Zone zone = zoneOf(keyboard::fingerOf(key.Finger));
            if (zone == Zone::None) continue;
            const QRectF box = QRectF(boxOf(key)).adjusted(2, 2, -2, -2);
            p.setBrush(zoneColor(zone));
            p.drawRoundedRect(box, 3, 3);
        }
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        for (const KeyRecord& key : keys_) {
            const Zone zone = zoneOf(keyboard::fingerOf(key.Finger));
            if (zone == Zone::None) continue;
            const QRectF box = boxOf(key);
            const qreal bar = std::max<qreal>(3, box.height() / 9);
            p.setBrush(zoneMarkColor(zone));
            p.drawRoundedRect(QRectF(box.left() + 3, box.bottom() - 2 - bar, box.width() - 6, bar),
                              1.5, 1.5);
        }
    }
    // Greyed keys: still there to see, plainly not part of what is practised.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x60, 0x60, 0x60, 150));
    for (int index : greyed_)
        if (auto it = keyAt_.find(index); it != keyAt_.end())
            p.drawRoundedRect(QRectF(boxOf(keys_[it->second])).adjusted(1, 1, -1, -1), 3, 3);
    for (int index : hinted_) {
        const KeyRecord& key = keys_[keyAt_.at(index)];
        drawOutline(p, boxOf(key), key.HelpShape, key.BorderWidth,
                    platform::colorFromValue(key.HelpBorderColor));
    }
    for (int index : pressed_) {
        const KeyRecord& key = keys_[keyAt_.at(index)];
        drawOutline(p, boxOf(key), key.DispShape, key.BorderWidth,
                    platform::colorFromValue(key.DispBorderColor));
    }
    for (const auto& [index, text] : labels_) {
        if (text.empty()) continue;
        const KeyRecord& key = keys_[keyAt_.at(index)];
        const Badge badge = badgeOf(key, platform::toQString(text));
        const QColor color = platform::colorFromValue(key.LblHelpNFColor);
        const qreal radius = badge.rect.height() / 4;
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(badge.rect, radius, radius);
        // White or black figures, whichever stands out more from the badge.
        p.setPen(color.lightnessF() > 0.6 ? Qt::black : Qt::white);
        p.setFont(badge.font);
        p.drawText(badge.rect, Qt::AlignCenter, badge.lines.join(QLatin1Char('\n')));
    }
}

} // namespace kelvo::keyboard
