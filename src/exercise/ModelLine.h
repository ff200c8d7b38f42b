#pragma once
// The model line as the checks see it. An article is shown whole. A practice list
// of thousands of items is shown a window of a few hundred items at a time around
// the marker, so that restyling an item and moving the marker cost what the
// window costs, not what the list holds; positions, texts and styles are those of
// the whole list.

#include "RichTextLine.h"
#include "core/exercise/TextLine.h"

#include <QString>
#include <QTextCharFormat>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace kelvo::platform {
class RichTextBox;
}

namespace kelvo::exercise {

class ModelBlocks;

class ModelLine : public TextLine {
public:
    ModelLine(platform::RichTextBox& box, ModelBlocks& blocks);

    // A practice list of items `itemStep` apart, all in `base` format; with
    // `ownLengths`, items as long as each is, two spaces apart (`itemStep` the longest's).
    void showItems(const QString& text, int itemStep, const QTextCharFormat& base,
                   bool ownLengths = false);
    // Whatever the box holds now (an article), shown whole.
    void showWhole();
    // A practice list in another look: `base` for every item, and for each item styled
    // so far (by its start) the style `styleOf` gives it, if any; the selection stays.
    void restyleItems(const QTextCharFormat& base,
                      const std::function<std::optional<QTextCharFormat>(int start)>& styleOf);
    bool windowed() const { return windowed_; }
    int windowStart() const { return windowStart_; }
    int windowEnd() const { return windowEnd_; }

    static constexpr int kWindowItems = 400;
    static constexpr int kItemsBeforeMarker = 40;

    int length() const override;
    std::u16string text() const override;
    char16_t charAt(int position) const override;
    int selStart() const override;
    void setSelStart(long long start) override;
    int selLength() const override;
    void setSelLength(long long length) override;
    std::u16string selText() const override;
    void clear() override;
    void replaceText(std::u16string_view text) override;
    settings::ColorValue selColor() const override;
    void setSelColor(settings::ColorValue color) override;
    void setSelStyle(const settings::FontStyle& style, bool strikeAndUnder) override;
    int maxLength() const override;
    void setToolTip(std::u16string_view text) override;
    bool find(std::u16string_view text) override;

private:
    // Shows the window that holds [start, end) of the list.
    void showWindowFor(int start, int end);
    void applyFormat(const QTextCharFormat& format);

    platform::RichTextBox& box_;
    RichTextLine whole_; // the box as it is: an article, or the window's own formats
    ModelBlocks& blocks_;
    bool windowed_ = false;
    QString text_; // the whole list
    int itemStep_ = 3;
    std::vector<int> itemStarts_; // items of their own lengths: where each starts
    QTextCharFormat base_;
    std::map<int, std::pair<int, QTextCharFormat>> styled_; // start -> (length, format)
    int windowStart_ = 0;
    int windowEnd_ = 0;
};

} // namespace kelvo::exercise
