#pragma once
// The stop prompt: "继续" goes on with the exercise, "终止" (or Esc) stops it. In a
// timed test it stops itself within half a second once the time is up.

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace kelvo::exercise {

class FrmQuitWork : public QDialog {
    Q_OBJECT
public:
    // `stopCaption` is the caption of the stop command, such as "终止内部测试(&E)".
    // `timeIsUp`, in a timed test, tells when its time has run out.
    FrmQuitWork(const QString& stopCaption, const QIcon& icon, std::function<bool()> timeIsUp = {},
                QWidget* parent = nullptr);

    // The answer: "继续" goes on; "终止", Esc, closing or the time running out stop.
    bool goesOn() const { return result() == QDialog::Accepted; }

    QPushButton* CmdSure(int index) const { return index == 0 ? stop_ : goOn_; }
    QLabel* Label3() const { return question_; }
    bool timerRunning() const;

protected:
    // Esc is the cancel key: it stops, as "终止" does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<bool()> timeIsUp_;
    QLabel* question_;
    QPushButton* stop_;
    QPushButton* goOn_;
    QTimer* timer_;
};

} // namespace kelvo::exercise
