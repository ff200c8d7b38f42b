#pragma once
// A panel with a one-pixel border that stays whole at every scale factor: the style's
// own panel frame loses sides at fractional scales (1.25, 1.5), where a logical pixel
// line falls between device pixels.

#include <QFrame>

namespace kelvo::platform {

class PanelFrame : public QFrame {
    Q_OBJECT
public:
    explicit PanelFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Paints the border; a subclass that paints more calls it first.
    void paintBorder();
};

} // namespace kelvo::platform
