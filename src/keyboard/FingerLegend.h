#pragma once
// The finger zones' legend under the keyboard picture: a swatch and a name for each
// zone, and at its right the finger of the key to press next.

#include "core/keyboard/Fingers.h"

#include <QColor>
#include <QWidget>

namespace kelvo::keyboard {

// Light tints, multiplied into the picture so that the legends on the keys stay dark.
QColor zoneColor(Zone zone);
// The strong form of a zone's colour: the bar along a key's foot, whatever tints the
// picture has of its own (the 五笔 layout tints its regions).
QColor zoneMarkColor(Zone zone);

class FingerLegend : public QWidget {
    Q_OBJECT
public:
    explicit FingerLegend(QWidget* parent);

    // The finger of the key to press next; Finger::None when there is none.
    void setNextFinger(Finger finger);
    Finger nextFinger() const { return next_; }
    static constexpr int kHeightPixels = 22;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void describe();

    Finger next_ = Finger::None;
};

} // namespace kelvo::keyboard
