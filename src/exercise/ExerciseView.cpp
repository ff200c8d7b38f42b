/*
 * Builds the two text boxes an exercise uses, both created hidden on the client widget: a
 * read-only, selectable model box and an input box. The constructor must create the boxes before
 * blocks_ and the line wrappers, which take them by reference; members are declared in that order.
 * place() converts layout twips to pixels and moves the boxes, leaving some sizes untouched when
 * the layout says so. reset() hides and empties both boxes and restores their fonts.
 * followPalette() re-applies the model's marker colours after the application palette changes.
 */
#include "ExerciseView.h"

#include "core/window/WindowLayout.h"
#include "platform/DockedPane.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"

#include <QApplication>

namespace kelvo::exercise {

using platform::toPixels;

namespace {

// The marker is the selection; it must show while the learner types elsewhere: the
// active highlight in every state, from the application's palette as it is now.
void markWhenInactive(platform::RichTextBox& box) {
    // Starting from the box's own palette keeps all its other roles; only Highlight and
    // HighlightedText change, in both groups, to the application's Active colours.
    QPalette marker = box.palette();
    const QPalette app = QApplication::palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        marker.setColor(group, QPalette::Highlight,
                        app.color(QPalette::Active, QPalette::Highlight));
        marker.setColor(group, QPalette::HighlightedText,
                        app.color(QPalette::Active, QPalette::HighlightedText));
    }
    box.setPalette(marker);
}

platform::RichTextBox* makeModelBox(QWidget* client) {
    auto* box = new platform::RichTextBox(client);
    box->setObjectName(QStringLiteral("TextDisp"));
    box->setAccessibleName(QStringLiteral("示范文本"));
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Selectable text takes an input method's commits in Qt: the model takes none.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    markWhenInactive(*box);
    box->hide();
    return box;
}

platform::RichTextBox* makeInputBox(QWidget* client) {
    auto* box = new platform::RichTextBox(client);
    box->setObjectName(QStringLiteral("TextInput"));
    box->setAccessibleName(QStringLiteral("输入行"));
    box->hide();
    return box;
}

void resetFont(platform::RichTextBox& box, const QString& face, int size, bool bold) {
    QFont base(face);
    base.setPointSize(size);
    base.setBold(bold);
    box.setFont(base);
    // The current character format also needs the font and black ink, so text inserted next uses
    // them and not only the widget default.
    QTextCharFormat format;
    format.setFont(base);
    format.setForeground(Qt::black);
    box.setCurrentCharFormat(format);
}

} // namespace

ExerciseView::ExerciseView(QWidget* client, const ExerciseState& state)
    : model_(makeModelBox(client)), input_(makeInputBox(client)), blocks_(*model_, state),
      modelLine_(*model_, blocks_), inputLine_(*input_), bigDisplay_(new BigDisplayPane(client)),
      progress_(new ProgressPane(client)) {}

void ExerciseView::place(const window::LayoutResult& layout) {
    const window::LayoutResult& r = layout;
    // When placeTextDispHeight is false, the box keeps its current height and only its position
    // and width follow the layout.
    model_->setGeometry(toPixels(r.textDisp.left), toPixels(r.textDisp.top),
                        toPixels(r.textDisp.width),
                        r.placeTextDispHeight ? toPixels(r.textDisp.height) : model_->height());
    if (r.placeTextInput) {
        // Without placeTextInputSize, only the position changes and the input box keeps its size.
        if (r.placeTextInputSize)
            input_->setGeometry(toPixels(r.textInput.left), toPixels(r.textInput.top),
                                toPixels(r.textInput.width), toPixels(r.textInput.height));
        else
            input_->move(toPixels(r.textInput.left), toPixels(r.textInput.top));
        // In character practice the input line stands in front of the big characters.
        input_->raise();
    }
    // A negative bigLabelWidth leaves the label's width as it was.
    if (r.bigLabelWidth >= 0) bigDisplay_->setLabelWidth(toPixels(r.bigLabelWidth));
}

void ExerciseView::followPalette() {
    markWhenInactive(*model_);
    bigDisplay().followPalette();
}

void ExerciseView::setModelColor(const QColor& color) {
    platform::paintBackground(model_, color, QPalette::Base);
}

void ExerciseView::setInputColor(const QColor& color) {
    platform::paintBackground(input_, color, QPalette::Base);
}

void ExerciseView::reset() {
    model_->hide();
    modelLine_.clear();
    model_->clear();
    resetFont(*model_, QStringLiteral("宋体"), 12, false);
    input_->hide();
    input_->setMaxLength(0);
    input_->setText(QString());
    input_->clear();
    // The input keeps its current point size when it is positive. QFont reports -1 for a
    // pixel-sized font, and in that case the size falls back to 12.
    resetFont(*input_, QStringLiteral("宋体"),
              input_->font().pointSize() > 0 ? input_->font().pointSize() : 12, false);
}

std::optional<QString> ExerciseView::modelSelection() const {
    // A hidden model box gives nullopt rather than its SelText, so callers can tell that no model
    // is shown apart from an empty selection.
    if (model_->isHidden()) return std::nullopt;
    return model_->SelText();
}

} // namespace kelvo::exercise
