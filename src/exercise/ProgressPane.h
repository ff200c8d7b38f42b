#pragma once
// The progress pane at the bottom of the window: the counter frame with the time and
// the two counts at its left, the statistics frame with the four bars beside it.

#include "platform/DockedPane.h"

class QFrame;
class QLabel;

namespace kelvo::exercise {

class StatisticsFrame;
struct TickFigures;

// Open unless the learner closes it (F3) or a speed test runs.
constexpr int kProgressPaneHeight = 1635;

class ProgressPane : public platform::DockedPane {
    Q_OBJECT
public:
    explicit ProgressPane(QWidget* parent);

    void setOpen(bool open);
    // The figures of a clock tick: the bars and the status text.
    void showFigures(const TickFigures& figures);
    // The window colour of the pane takes its two frames with it.
    void setPaneColor(const QColor& color);

    StatisticsFrame& statistics() { return *Frame2; }
    QString statusText() const;
    // The width in twips the counter frame needs for its names and figures.
    int countersWidthTwips() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    StatisticsFrame* Frame2;
    QFrame* Frame3;
    QLabel* Label1; // the names of the three counters
    QLabel* LblStatus;
};

} // namespace kelvo::exercise
