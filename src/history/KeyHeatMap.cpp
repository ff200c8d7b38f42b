/*
 * Draws a layout's picture scaled down to fit and centred, tints each key that has figures by its
 * badness, and lays a transparent label over each such key for tooltips and screen readers.
 * setFigures rebuilds the labels in reading order (by Top, then Left), and setKeyboard reruns it
 * with the stored figures, so either call may come first. placeLabels maps each key's box in twips
 * through pictureRect and keyRect, and runs again on every resize. With the focus, keyPressEvent
 * moves current_, a position in labels_; walkTo shows that label's tooltip and raises an
 * accessibility focus event, and paintEvent outlines it.
 */
#include "KeyHeatMap.h"

#include "core/keyboard/KeyNames.h"
#include "platform/QtText.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace kelvo::historyui {

namespace {

// Twips of the picture per pixel, as the layouts place their keys.
constexpr double kTwipsPerPixel = 15;
// The tint is laid over the key's picture, letters and all: thin enough that the letters
// still read through it; a border of the tint's full colour says it plainly.
constexpr int kTintAlpha = 77;
constexpr int kTintBorder = 3;
// A window colour whose lightness is below this counts as a dark look, and the darker tints are
// used.
constexpr int kDarkLightness = 128;
// The walk's outline, pixels; a row up or down weighs this many pixels across.
constexpr int kWalkOutline = 3;
// In nextRow a key one pixel further down or up outweighs four pixels sideways, so the nearest row
// wins before the nearest column.
constexpr int kRowWeight = 4;

} // namespace

// Badness below 0.5 mixes good into middle with u = badness * 2, the rest middle into bad with u =
// (badness - 0.5) * 2; for example 0.75 gives u = 0.5, halfway between middle and bad. Each RGB
// channel is mixed linearly, then the alpha is set to kTintAlpha.
QColor KeyHeatMap::badnessColor(double badness, bool darkKeys) {
    // Green, through yellow, to red.
    const QColor good = darkKeys ? QColor(0x1B, 0x5E, 0x20) : QColor(0x43, 0xA0, 0x47);
    const QColor middle = darkKeys ? QColor(0x6A, 0x52, 0x00) : QColor(0xFD, 0xD8, 0x35);
    const QColor bad = darkKeys ? QColor(0x8E, 0x1B, 0x1B) : QColor(0xE5, 0x39, 0x35);
    auto mix = [](const QColor& a, const QColor& b, double u) {
        return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * u),
                                static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * u),
                                static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * u));
    };
    QColor c =
        badness < 0.5 ? mix(good, middle, badness * 2) : mix(middle, bad, (badness - 0.5) * 2);
    c.setAlpha(kTintAlpha);
    return c;
}

KeyHeatMap::KeyHeatMap(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("keyHeatMap"));
    setAccessibleName(QStringLiteral("按键图"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Returns the key index stored on the label, not the label's position in labels_.
std::optional<int> KeyHeatMap::currentKey() const {
    if (!current_) return std::nullopt;
    return labels_[*current_]->property("keyIndex").toInt();
}

void KeyHeatMap::setKeyboard(KeyboardImage image) {
    image_ = std::move(image);
    // Reruns setFigures with the stored figures so that the labels are rebuilt for the new keys;
    // updateGeometry follows because sizeHint and heightForWidth come from the picture.
    setFigures(figures_, measure_);
    updateGeometry();
}

const results::KeyFigure* KeyHeatMap::figureOf(int index) const {
    // A binary search, so figures_ must be sorted by key, ascending; a key with no figure gives
    // nullptr.
    auto at = std::lower_bound(figures_.begin(), figures_.end(), index,
                               [](const results::KeyFigure& f, int key) { return f.key < key; });
    return at != figures_.end() && at->key == index ? &*at : nullptr;
}

QString KeyHeatMap::describe(const results::KeyFigure& f) {
    QString text = platform::toQString(keyboard::keyName(f.key)) +
                   QStringLiteral("：按 %1 次，错 %2 次（%3%）")
                       .arg(f.presses)
                       .arg(f.errors)
                       .arg(f.errorRate() * 100, 0, 'f', 1);
    // The mean time is added only when the figure has one.
    if (const std::optional<double> mean = f.meanMillis())
        text += QStringLiteral("，平均 %1 毫秒").arg(std::lround(*mean));
    if (f.presses < results::kFewestPressesJudged) text += QStringLiteral("（次数太少，不评判）");
    return text;
}

void KeyHeatMap::setFigures(std::vector<results::KeyFigure> figures, results::KeyMeasure measure) {
    figures_ = std::move(figures);
    measure_ = measure;
    // The mean is always taken over mean times, whatever measure is shown, and is passed to every
    // badness call.
    meanMillis_ = results::judgedMean(figures_, results::KeyMeasure::MeanTime);
    // A label for each key of the picture that has figures, in reading order.
    qDeleteAll(labels_);
    labels_.clear();
    current_.reset();
    // A sorted copy, so that image_.keys keeps its order for painting; stable_sort keeps keys with
    // the same Top and Left in their given order.
    std::vector<keyboard::KeyRecord> keys = image_.keys;
    std::stable_sort(keys.begin(), keys.end(),
                     [](const keyboard::KeyRecord& a, const keyboard::KeyRecord& b) {
                         return std::pair(a.Top, a.Left) < std::pair(b.Top, b.Left);
                     });
    for (const keyboard::KeyRecord& key : keys) {
        const results::KeyFigure* f = figureOf(key.Index);
        // A key without figures gets no label, so the walk never reaches it.
        if (!f) continue;
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("key%1").arg(key.Index));
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setToolTip(describe(*f));
        label->setAccessibleName(describe(*f));
        label->setProperty("keyIndex", key.Index);
        label->show();
        labels_.push_back(label);
    }
    placeLabels();
    // The map takes the focus only when there is a label to walk.
    setFocusPolicy(labels_.empty() ? Qt::NoFocus : Qt::StrongFocus);
    update();
}

void KeyHeatMap::walkTo(std::size_t position) {
    // A position past the end is ignored and the walk stays where it was.
    if (position >= labels_.size()) return;
    current_ = position;
    QLabel* key = labels_[position];
    // Its figures where it stands, as hovering shows them, and to a screen reader.
    QToolTip::showText(key->mapToGlobal(QPoint(0, key->height())), key->toolTip(), key);
    setAccessibleDescription(key->accessibleName());
    if (QAccessible::isActive()) {
        QAccessibleEvent focus(key, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    update();
}

// Only labels whose centre lies more than half the current label's height that way count, and the
// score is dy * kRowWeight + |dx|. A key 40 px down and 10 px aside scores 170; one 80 px straight
// down scores 320, so the nearer row wins. None without a current key or with no row that way.
std::optional<std::size_t> KeyHeatMap::nextRow(int direction) const {
    if (!current_) return std::nullopt;
    const QPoint from = labels_[*current_]->geometry().center();
    std::optional<std::size_t> best;
    int bestDistance = 0;
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const QPoint to = labels_[i]->geometry().center();
        const int dy = (to.y() - from.y()) * direction;
        if (dy <= labels_[*current_]->height() / 2) continue; // not in a row that way
        // The nearest row first, then the key straight above or below.
        const int distance = dy * kRowWeight + std::abs(to.x() - from.x());
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void KeyHeatMap::keyPressEvent(QKeyEvent* event) {
    if (labels_.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // With no current key the arrows count from the first label; Right stops at the last and Left
    // at the first.
    const std::size_t at = current_.value_or(0);
    const std::size_t last = labels_.size() - 1;
    std::optional<std::size_t> to;
    switch (event->key()) {
    case Qt::Key_Right: to = std::min(at + 1, last); break;
    case Qt::Key_Left: to = at == 0 ? 0 : at - 1; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = last; break;
    // Up or Down can give none, and then the walk does not move.
    case Qt::Key_Up: to = nextRow(-1); break;
    case Qt::Key_Down: to = nextRow(+1); break;
    default: QWidget::keyPressEvent(event); return;
    }
    if (to) walkTo(*to);
}

void KeyHeatMap::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Getting the focus shows the current key's figures, or the first label's the first time.
    walkTo(current_.value_or(0));
}

void KeyHeatMap::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // The tooltip is hidden and a repaint drops the walk's outline, which paintEvent draws only
    // with the focus.
    QToolTip::hideText();
    update();
}

std::optional<double> KeyHeatMap::badnessOf(int index) const {
    const results::KeyFigure* f = figureOf(index);
    if (!f) return std::nullopt;
    return results::badness(*f, measure_, meanMillis_);
}

QSize KeyHeatMap::sizeHint() const {
    return hasKeyboard() ? image_.picture.deviceIndependentSize().toSize() : QSize(400, 120);
}

int KeyHeatMap::heightForWidth(int width) const {
    const QSizeF size = image_.picture.deviceIndependentSize();
    if (size.isEmpty()) return 120;
    // Keeps the picture's proportions, rounded up: an 800 × 200 picture at width 600 gives 150.
    return static_cast<int>(std::ceil(width * size.height() / size.width()));
}

QRectF KeyHeatMap::pictureRect() const {
    const QSizeF size = image_.picture.deviceIndependentSize();
    if (size.isEmpty()) return {};
    // The scale never exceeds 1, so the picture is shrunk but never enlarged; an 800 × 200 picture
    // in a 400 × 400 widget gets scale 0.5, is shown 400 × 100 and starts 150 px down.
    const double scale = std::min({width() / size.width(), height() / size.height(), 1.0});
    const QSizeF shown = size * scale;
    return {(width() - shown.width()) / 2, (height() - shown.height()) / 2, shown.width(),
            shown.height()};
}

QRectF KeyHeatMap::keyRect(const keyboard::KeyRecord& key) const {
    const QRectF picture = pictureRect();
    // Twips become picture pixels by dividing by 15, then take the shown scale: Left 1500 twips is
    // 100 px, and 50 px from the picture's left at scale 0.5.
    const double scale = picture.width() / image_.picture.deviceIndependentSize().width();
    return {picture.left() + key.Left / kTwipsPerPixel * scale,
            picture.top() + key.Top / kTwipsPerPixel * scale, key.Width / kTwipsPerPixel * scale,
            key.Height / kTwipsPerPixel * scale};
}

void KeyHeatMap::placeLabels() {
    for (QLabel* label : labels_) {
        const int index = label->property("keyIndex").toInt();
        // Each label looks up its key by index over all keys; if two records share an index, the
        // last one sets the geometry.
        for (const keyboard::KeyRecord& key : image_.keys)
            if (key.Index == index) label->setGeometry(keyRect(key).toRect());
    }
}

void KeyHeatMap::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The picture's place and scale follow the widget's size, so the labels are moved after every
    // resize.
    placeLabels();
}

void KeyHeatMap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!hasKeyboard()) {
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("没有键盘图片：请在“功能 → 选择键盘”中选一个键盘"));
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(pictureRect(), image_.picture, QRectF(image_.picture.rect()));
    p.setPen(Qt::NoPen);
    // The picture of a dark look has dark keys with light letters.
    const bool darkKeys = palette().color(QPalette::Window).lightness() < kDarkLightness;
    for (const keyboard::KeyRecord& key : image_.keys) {
        const results::KeyFigure* f = figureOf(key.Index);
        if (!f) continue;
        // No badness means too few presses to judge, and the key is tinted grey.
        const std::optional<double> badness = badnessOf(key.Index);
        // Too few presses to judge: grey, so that it is not taken for a good key.
        const QColor tint =
            badness ? badnessColor(*badness, darkKeys) : QColor(0x9E, 0x9E, 0x9E, kTintAlpha);
        QColor border = tint;
        border.setAlpha(255);
        p.setBrush(tint);
        p.setPen(QPen(border, kTintBorder));
        // Inset by 2 px so that the 3 px border stays within the key's box.
        p.drawRoundedRect(keyRect(key).adjusted(2, 2, -2, -2), 3, 3);
    }
    // The key the keyboard walk stands on, while the map has the focus.
    if (hasFocus() && current_) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette().color(QPalette::Highlight), kWalkOutline));
        // The outline follows the label's geometry, which is keyRect rounded to whole pixels.
        p.drawRoundedRect(QRectF(labels_[*current_]->geometry()).adjusted(1, 1, -1, -1), 3, 3);
    }
}

} // namespace kelvo::historyui
