#pragma once
// Keeps a long list of practice items cheap to restyle: the model line is held in
// blocks of a few full lines each (see RichTextBox::setDisplayBreaks), measured at
// its current width so the breaks fall where the lines wrap anyway, and measured
// again when the line's width changes.

#include <QObject>

class QTimer;

namespace kelvo::platform {
class RichTextBox;
}

namespace kelvo::exercise {

struct ExerciseState;

class ModelBlocks : public QObject {
    Q_OBJECT
public:
    ModelBlocks(platform::RichTextBox& model, const ExerciseState& state);

    // Lines of items per block.
    static constexpr int kLinesPerBlock = 1;
    // Breaks the current item list into blocks (character and phrase practice only).
    void arrange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int itemsPerLine() const;

    platform::RichTextBox& model_;
    const ExerciseState& state_;
    QTimer* rearrange_;
    int arrangedWidth_ = -1;
};

} // namespace kelvo::exercise
