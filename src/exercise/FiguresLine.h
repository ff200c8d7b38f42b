#pragma once
// The typing figures (击键, 码长 beside 理论码长, 退格, ...) on one compact line in
// the free room at the right of the menu bar: it never covers or moves a pane. A
// narrow window shows the first figures only, or none; the whole set is in its
// tooltip and its accessible description.

#include "core/results/TypingFigures.h"

#include <QLabel>
#include <vector>

namespace kelvo::exercise {

class FiguresLine : public QLabel {
    Q_OBJECT
public:
    explicit FiguresLine(QWidget* parent = nullptr);

    // `heading` names what they are of ("" while typing, "上次" once it ended).
    void showFigures(const std::vector<results::FigureText>& figures, const QString& heading = {});
    void clearFigures();
    // The figures' text in full.
    QString fullText() const { return full_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What is left of the menu bar beside its menus.
    int room() const;
    void fit();

    std::vector<results::FigureText> figures_;
    QString heading_;
    QString full_;
    QObject* watchedBar_ = nullptr;
};

} // namespace kelvo::exercise
