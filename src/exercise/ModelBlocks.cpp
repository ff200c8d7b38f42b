#include "ModelBlocks.h"

#include "core/exercise/ExerciseState.h"
#include "platform/RichTextBox.h"

#include <QEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace kelvo::exercise {

ModelBlocks::ModelBlocks(platform::RichTextBox& model, const ExerciseState& state)
    : model_(model), state_(state) {
    rearrange_ = new QTimer(this);
    rearrange_->setSingleShot(true);
    rearrange_->setInterval(150);
    connect(rearrange_, &QTimer::timeout, this, &ModelBlocks::arrange);
    // The viewport takes its new size after the box's own resize event.
    model_.viewport()->installEventFilter(this);
}

int ModelBlocks::itemsPerLine() const {
    // Lay out the first items at the line's width, in the items' own format.
    QTextCursor first(model_.document());
    first.setPosition(0);
    first.setPosition(std::min(1, model_.documentLength()), QTextCursor::KeepAnchor);
    const QFont font = first.charFormat().font();
    const QString sample = model_.Text().left(std::max(400, state_.ItemStep * 200));
    QTextLayout probe(sample, font);
    probe.setTextOption(model_.document()->defaultTextOption());
    probe.beginLayout();
    QTextLine line = probe.createLine();
    const qreal margin = 2 * model_.document()->documentMargin();
    const int scrollBar = model_.verticalScrollBar()->isVisible()
                              ? 0
                              : model_.verticalScrollBar()->sizeHint().width();
    line.setLineWidth(std::max<qreal>(1, model_.viewport()->width() - margin - scrollBar));
    const int chars = line.isValid() ? line.textLength() : 0;
    probe.endLayout();
    if (chars >= sample.size()) // it all fits on one line: no breaks needed
        return std::numeric_limits<int>::max() / 64;
    return std::max(1, chars / std::max(1, state_.ItemStep));
}

void ModelBlocks::arrange() {
    if (!state_.isItemPractice() || state_.ItemStep < 3 || model_.documentLength() == 0) return;
    arrangedWidth_ = model_.viewport()->width();
    const long long step =
        static_cast<long long>(itemsPerLine()) * kLinesPerBlock * state_.ItemStep;
    std::vector<int> breaks;
    // The second space after every block's last item; items of their own lengths break at
    // the first such space from there.
    const QString text = state_.ItemsOfOwnLength ? model_.Text() : QString();
    for (long long p = step - 1; p < model_.documentLength(); p += step) {
        if (state_.ItemsOfOwnLength) {
            while (p < text.size() && !(text.at(p) == u' ' && p > 0 && text.at(p - 1) == u' '))
                ++p;
            if (p >= text.size()) break;
        }
        breaks.push_back(static_cast<int>(p));
    }
    model_.setDisplayBreaks(std::move(breaks));
}

bool ModelBlocks::eventFilter(QObject* watched, QEvent* event) {
    if (watched == model_.viewport() && event->type() == QEvent::Resize &&
        state_.isItemPractice() && model_.viewport()->width() != arrangedWidth_)
        rearrange_->start();
    return QObject::eventFilter(watched, event);
}

} // namespace kelvo::exercise
