#pragma once
// The area-position code lookup window "Kelvo--汉字区位码查询": what is typed or
// pasted into the upper box is looked up on every change. Closing only hides it, so
// the boxes keep their text for the next opening.

#include <QDialog>

class QPlainTextEdit;

namespace kelvo::lookup {

class FrmArea : public QDialog {
    Q_OBJECT
public:
    explicit FrmArea(QWidget* owner);

    // Puts text into the input box; its codes show at once.
    void setInput(const QString& text);
    QString result() const;

    // Shows the window modally, centred on its owner, with the focus in the input box.
    void showModal();

private:
    void Qwm_Qurry();

    QPlainTextEdit* Text1_;
    QPlainTextEdit* Text2_;
};

} // namespace kelvo::lookup
