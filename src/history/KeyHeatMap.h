#pragma once
// The keyboard of 学习记录's 按键 page: the layout's picture with each key coloured by the
// learner's figure of it, green for the best to red for the worst. Each key with figures
// is also a small transparent label over the picture: its figures on hover, and for
// screen readers. Without a mouse, the map takes the focus and the arrow keys walk its keys,
// each showing its figures as it is reached.

#include "core/keyboard/KeyboardLayout.h"
#include "core/results/KeyFigures.h"

#include <QPixmap>
#include <QWidget>
#include <vector>

class QLabel;

namespace kelvo::historyui {

// A keyboard to colour: the picture the keyboard pane shows and its keys' boxes.
struct KeyboardImage {
    QPixmap picture;
    std::vector<keyboard::KeyRecord> keys;
};

class KeyHeatMap : public QWidget {
    Q_OBJECT
public:
    explicit KeyHeatMap(QWidget* parent);

    void setKeyboard(KeyboardImage image);
    void setFigures(std::vector<results::KeyFigure> figures, results::KeyMeasure measure);
    bool hasKeyboard() const { return !image_.picture.isNull(); }
    // How bad key `index` is by the measure shown, 0 (best) to 1 (worst); none for a key
    // without enough presses to judge.
    std::optional<double> badnessOf(int index) const;
    // What the key's label says, "G：按 50 次，错 6 次（12.0%），平均 420 毫秒".
    static QString describe(const results::KeyFigure& figure);
    // The colour a key of that badness is tinted in (over its picture, letters and all), on
    // light or dark keys; its border takes the same colour whole.
    static QColor badnessColor(double badness, bool darkKeys);

    // The key the keyboard walk stands on; none before the map had the focus.
    std::optional<int> currentKey() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Where the picture is drawn: as large as fits, centred.
    QRectF pictureRect() const;
    QRectF keyRect(const keyboard::KeyRecord& key) const;
    void placeLabels();
    const results::KeyFigure* figureOf(int index) const;
    // Moves the walk to label `position` (in reading order) and shows its figures.
    void walkTo(std::size_t position);
    // The label nearest to the current one in the row above (-1) or below (+1).
    std::optional<std::size_t> nextRow(int direction) const;

    KeyboardImage image_;
    std::vector<results::KeyFigure> figures_;
    results::KeyMeasure measure_ = results::KeyMeasure::ErrorRate;
    std::optional<double> meanMillis_; // over the judged keys, for the time scale
    std::vector<QLabel*> labels_;      // in reading order: by row, then from the left
    std::optional<std::size_t> current_;
};

} // namespace kelvo::historyui
