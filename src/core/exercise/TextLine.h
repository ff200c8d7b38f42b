#pragma once
// What the checks need of the model line and of the input line: text, selection by
// position (UTF-16 units from 0), selection formats and a tooltip.

#include "core/settings/Settings.h"

#include <string>
#include <string_view>

namespace kelvo::exercise {

class TextLine {
public:
    virtual ~TextLine() = default;
    virtual int length() const = 0;
    virtual std::u16string text() const = 0;
    // The character at `position`; 0 outside the text.
    virtual char16_t charAt(int position) const = 0;
    virtual int selStart() const = 0;
    // Past the end puts the caret at the end.
    virtual void setSelStart(long long start) = 0;
    // Read back, a selection that starts at or past the end has length 0.
    virtual int selLength() const = 0;
    virtual void setSelLength(long long length) = 0;
    virtual std::u16string selText() const = 0;
    virtual void clear() = 0;
    // The whole text replaced, its formats gone, the caret after it.
    virtual void replaceText(std::u16string_view text) = 0;
    virtual settings::ColorValue selColor() const = 0;
    virtual void setSelColor(settings::ColorValue color) = 0;
    // Bold, colour, italic, face, size, and with `strikeAndUnder` strike-through and underline.
    virtual void setSelStyle(const settings::FontStyle& style, bool strikeAndUnder) = 0;
    virtual int maxLength() const = 0;
    virtual void setToolTip(std::u16string_view text) = 0;
    // Searches the selection, selects the first match.
    virtual bool find(std::u16string_view text) = 0;
};

} // namespace kelvo::exercise
