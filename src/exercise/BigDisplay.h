#pragma once
// The big-character row's label "中英文切换:F4": red and underlined under the
// pointer, back to the highlight colour when the pointer moves on over the row,
// and a click toggles the internal input method.

#include <QObject>
#include <functional>

class QLabel;
class QWidget;

namespace kelvo::exercise {

class BigDisplay : public QObject {
    Q_OBJECT
public:
    BigDisplay(QLabel& label, QWidget& row, std::function<void()> onClick);
    bool hovered() const { return hovered_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHovered(bool hovered);

    QLabel& label_;
    QWidget& row_;
    std::function<void()> onClick_;
    bool hovered_ = false;
};

} // namespace kelvo::exercise
