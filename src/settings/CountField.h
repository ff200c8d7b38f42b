#pragma once
// A practice-list count box: digits only, Backspace ignored, Delete and typing over a
// selection still edit it; the mouse passing over it gives it the focus, and leaving
// it holds the number to its limits.

#include <QLineEdit>

namespace kelvo::settings {

class CountField : public QLineEdit {
    Q_OBJECT
public:
    explicit CountField(QWidget* parent);

    // Shows the count the text stands for and says it; nothing happens when the
    // text already shows it.
    void applyCount();

signals:
    void countApplied(int count);

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace kelvo::settings
