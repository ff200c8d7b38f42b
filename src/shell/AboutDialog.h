#pragma once
// "关于 Kelvo": what the program is, advice for the learner, and how to reach us.

#include <QDialog>

namespace kelvo::shell {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
    static const char* contactAddress();
};

} // namespace kelvo::shell
