#pragma once
// A rich-text box seen as a line of the checks.

#include "core/exercise/TextLine.h"

#include <QTextCharFormat>

namespace kelvo::platform {
class RichTextBox;
}

namespace kelvo::exercise {

// A text style as a character format: bold, colour, italic, face, size, and with
// `strikeAndUnder` strike-through and underline.
QTextCharFormat charFormatOf(const settings::FontStyle& style, bool strikeAndUnder);

class RichTextLine : public TextLine {
public:
    explicit RichTextLine(platform::RichTextBox& box) : box_(box) {}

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
    platform::RichTextBox& box_;
};

} // namespace kelvo::exercise
