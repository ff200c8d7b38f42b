#pragma once
// A practice-list count box: digits only, Backspace ignored, Delete and typing over a
// selection still edit it; the mouse passing over it gives it the focus, and leaving
// it holds the number to its limits.

#include <QLineEdit>
#include <cstdint>
#include <string_view>

namespace kelvo::settings {

class CountField : public QLineEdit {
    Q_OBJECT
public:
    // `countOf` holds what is typed to the field's limits.
    using CountOf = std::int32_t (*)(std::u16string_view text);
    explicit CountField(QWidget* parent, CountOf countOf);

    // Shows the count the text stands for and says it; nothing happens when the
    // text already shows it.
    void applyCount();

signals:
    void countApplied(int count);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    CountOf countOf_;
};

} // namespace kelvo::settings
