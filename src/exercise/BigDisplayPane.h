#pragma once
// The big-character row: the item due, in large type with a shadow, and the label
// "中英文切换:F4", red and underlined while the pointer is over it, whose click
// switches the internal input method.

#include "platform/DockedPane.h"

#include <array>

class QLabel;

namespace kelvo::exercise {

// Open during character and phrase practice.
constexpr int kBigDisplayHeight = 555;

class BigDisplayPane : public platform::DockedPane {
    Q_OBJECT
public:
    explicit BigDisplayPane(QWidget* parent);

    void setOpen(bool open) { setHeightTwips(open ? kBigDisplayHeight : 0); }
    // Both captions: the front text and its shadow.
    void setCaptions(const QString& text);
    void setLabelWidth(int pixels);
    void setSwitchShown(bool shown);
    // The application's palette changed (a look): the switch label takes its highlight.
    void followPalette() { setHovered(hovered_); }
    bool switchHovered() const { return hovered_; }

signals:
    void switchClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHovered(bool hovered);

    std::array<QLabel*, 2> LblDisp; // [1] the front text, [0] its shadow
    QLabel* Label4;
    bool hovered_ = false;
};

} // namespace kelvo::exercise
