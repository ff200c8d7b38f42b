#pragma once
// The typing figures (击键, 码长 beside 理论码长, 退格, ...) on one compact line in
// the free room at the right of the menu bar: it never covers a menu or moves a pane.
// A narrow window shows the first figures only, or none; the whole set is in its
// tooltip and its accessible description.

#include "core/results/Advice.h"
#include "core/results/FigureCatalogue.h"

#include <QLabel>

class QMenuBar;
#include <vector>

namespace kelvo::exercise {

class FiguresLine : public QLabel {
    Q_OBJECT
public:
    explicit FiguresLine(QWidget* parent = nullptr);
    // Lies over the free right end of `bar`, following its size and menus.
    void lieBeside(QMenuBar* bar);

    // `heading` names what they are of ("" while typing, "上次" once it ended); the
    // advice shown stays until other advice (none for a new exercise) replaces it.
    void showFigures(const std::vector<results::FigureText>& figures, const QString& heading = {});
    bool hasFigures() const { return !figures_.empty(); }
    // The ended exercise's 编码建议: the keys it could have saved join the figures, the
    // first items the tooltip; a click asks for the whole list.
    void showAdvice(const std::vector<results::Advice>& advice);
    // A finished section's 成绩 line heads the tooltip until a new exercise's figures show.
    void showResultLine(const QString& line);
    QString resultLine() const { return resultLine_; }
    // The figures' text in full.
    QString fullText() const { return full_; }

signals:
    void adviceRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What is left of the menu bar beside its menus.
    int room() const;
    void fit();
    void describe();

    std::vector<results::FigureText> figures_;
    std::vector<results::FigureText> shownFigures_; // with what could be saved
    QString heading_;
    QString full_;
    QString adviceText_; // the tooltip's lines of advice
    QString resultLine_;
    long long savable_ = 0;
    QMenuBar* watchedBar_ = nullptr;
};

} // namespace kelvo::exercise
