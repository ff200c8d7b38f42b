#pragma once
// The statistics frame of the progress pane: four bars (speed, effective speed,
// correct ratio, position ratio) over their scales, drawn in twips so they line up
// with the grid whatever the screen.

#include "platform/PanelFrame.h"

#include <array>

namespace kelvo::exercise {

class StatisticsFrame : public platform::PanelFrame {
    Q_OBJECT
public:
    explicit StatisticsFrame(QWidget* parent = nullptr);

    // Bar i: its caption and width in twips (0 to 5000).
    void setBar(int index, const QString& caption, int widthTwips);
    QString barCaption(int index) const { return captions_[static_cast<std::size_t>(index)]; }
    int barWidth(int index) const { return widths_[static_cast<std::size_t>(index)]; }

    static constexpr int kWidthTwips = 6100;
    static constexpr int kHeightTwips = 1500;
    // The exact scale captions, for screen readers.
    static QString scaleCaption(int index);

    // Where bar `row`'s figure is drawn: on the bar when it fits there, else after it,
    // past any scale mark it would cover.
    QRect figureRect(int row) const;
    // Where scale mark `mark` (0 to 3) of bar `row` is drawn.
    QRect markRect(int row, int mark) const;
    // The colours of bar `row`'s scale text and of its figure beside a short bar: the bar's
    // own on the light look's white, made to read on a dark pane.
    QColor scaleColor(int row) const;
    QColor besideFigureColor(int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect band(int row) const;
    QRect barRect(int row) const;

    std::array<QString, 4> captions_;
    std::array<int, 4> widths_{};
};

} // namespace kelvo::exercise
