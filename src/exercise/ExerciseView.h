#pragma once
// The widgets an exercise is shown on: the model line and the input line in the free
// area, the big-character row and the progress pane docked at the bottom. Exercises
// works on them; the window layout gives them their places.

#include "BigDisplayPane.h"
#include "ModelBlocks.h"
#include "ModelLine.h"
#include "ProgressPane.h"
#include "RichTextLine.h"

#include <QString>
#include <memory>
#include <optional>

namespace kelvo::platform {
class RichTextBox;
}
namespace kelvo::window {
struct LayoutResult;
}

namespace kelvo::exercise {

struct ExerciseState;

class ExerciseView {
public:
    ExerciseView(QWidget* client, const ExerciseState& state);

    platform::RichTextBox& TextDisp() { return *model_; }
    platform::RichTextBox& TextInput() { return *input_; }
    ModelLine& modelLine() { return modelLine_; }
    RichTextLine& inputLine() { return inputLine_; }
    BigDisplayPane& bigDisplay() { return *bigDisplay_; }
    ProgressPane& progress() { return *progress_; }

    // The places the window layout works out for the two lines and the big characters.
    void place(const window::LayoutResult& layout);
    void setModelColor(const QColor& color);
    // The application's palette changed (a look): the model's marker takes its highlight.
    void followPalette();
    void setInputColor(const QColor& color);
    // The text selected in the model line (the item due next), or nothing while the
    // model line is hidden.
    std::optional<QString> modelSelection() const;
    // Both lines hidden and emptied, their fonts back to 宋体 12 pt.
    void reset();

private:
    platform::RichTextBox* model_;
    platform::RichTextBox* input_;
    ModelBlocks blocks_;
    ModelLine modelLine_;
    RichTextLine inputLine_;
    BigDisplayPane* bigDisplay_;
    ProgressPane* progress_;
};

} // namespace kelvo::exercise
