#include "KeyPicture.h"

#include "platform/QtText.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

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

} // namespace

KeyPicture::KeyPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PicKey"));
    setAccessibleName(QStringLiteral("键盘"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The hint label's face: 宋体 21.75 points bold, loaded when a hint first shows.
    labelFont_ = QFont(QStringLiteral("宋体"));
    labelFont_.setPointSizeF(21.75);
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
    describeHints();
    update();
}

QRect KeyPicture::boxOf(const KeyRecord& key) const {
    return QRect(picturePixels(key.Left), picturePixels(key.Top), picturePixels(key.Width),
                 picturePixels(key.Height));
}

QRect KeyPicture::labelRect(const KeyRecord& key, const QString& text) const {
    const QFontMetrics metrics(labelFont_);
    return QRect(QPoint(picturePixels(key.Left), picturePixels(key.Top)),
                 metrics.size(Qt::TextSingleLine, text));
}

void KeyPicture::press(int index) {
    auto it = keyAt_.find(index);
    if (it == keyAt_.end() || !pressed_.insert(index).second) return; // a held key repeats
    update(boxOf(keys_[it->second]));
}

void KeyPicture::release(int index) {
    auto it = keyAt_.find(index);
    if (it == keyAt_.end() || pressed_.erase(index) == 0) return;
    update(boxOf(keys_[it->second]));
}

void KeyPicture::hint(int index, int position) {
    auto it = keyAt_.find(index);
    if (it == keyAt_.end()) return;
    const KeyRecord& key = keys_[it->second];
    update(labelRect(key, platform::toQString(labels_[index])));
    hinted_.insert(index);
    labels_[index] = withHintNumber(labels_[index], position);
    update(boxOf(key));
    update(labelRect(key, platform::toQString(labels_[index])));
    describeHints();
}

void KeyPicture::clearHint(int index) {
    auto it = keyAt_.find(index);
    if (it == keyAt_.end()) return;
    const KeyRecord& key = keys_[it->second];
    update(boxOf(key));
    update(labelRect(key, platform::toQString(labels_[index])));
    hinted_.erase(index);
    labels_.erase(index);
    describeHints();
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

void KeyPicture::describeHints() {
    // "键 65: 1 2；键 66: 3": the hint labels as a screen reader reads them.
    QStringList parts;
    for (const auto& [index, text] : labels_)
        if (!text.empty())
            parts << QStringLiteral("键 %1:%2").arg(index).arg(platform::toQString(text));
    setAccessibleDescription(parts.join(QStringLiteral("；")));
}

void KeyPicture::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), palette().color(QPalette::Window));
    if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
    p.setRenderHint(QPainter::Antialiasing);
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
    if (labels_.empty()) return;
    p.setFont(labelFont_);
    for (const auto& [index, text] : labels_) {
        const KeyRecord& key = keys_[keyAt_.at(index)];
        const QString shown = platform::toQString(text);
        p.setPen(platform::colorFromValue(key.LblHelpNFColor));
        p.drawText(labelRect(key, shown), Qt::AlignLeft | Qt::AlignTop, shown);
    }
}

} // namespace kelvo::keyboard
