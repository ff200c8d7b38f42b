#include "RichTextLine.h"

#include "platform/QtText.h"
#include "platform/RichTextBox.h"
#include "platform/SystemColors.h"

namespace kelvo::exercise {

using platform::toQString;
using platform::toU16;

int RichTextLine::length() const { return box_.documentLength(); }
std::u16string RichTextLine::text() const { return toU16(box_.Text()); }
char16_t RichTextLine::charAt(int position) const { return box_.charAt(position).unicode(); }
int RichTextLine::selStart() const { return box_.SelStart(); }
void RichTextLine::setSelStart(long long start) { box_.setSelStart(start); }
int RichTextLine::selLength() const { return box_.SelLength(); }
void RichTextLine::setSelLength(long long length) { box_.setSelLength(length); }
std::u16string RichTextLine::selText() const { return toU16(box_.SelText()); }
void RichTextLine::clear() { box_.setText(QString()); }

settings::ColorValue RichTextLine::selColor() const {
    return platform::valueFromColor(box_.SelColor());
}

void RichTextLine::setSelColor(settings::ColorValue color) {
    box_.setSelColor(platform::colorFromValue(color));
}

void RichTextLine::setSelStyle(const settings::FontStyle& style, bool strikeAndUnder) {
    box_.setSelBold(style.Bold);
    box_.setSelColor(platform::colorFromValue(style.Color));
    box_.setSelItalic(style.Italic);
    box_.setSelFontName(toQString(style.Name));
    box_.setSelFontSize(style.Size);
    if (strikeAndUnder) {
        box_.setSelStrikeThru(style.Strike);
        box_.setSelUnderline(style.Under);
    }
}

int RichTextLine::maxLength() const { return box_.MaxLength(); }
void RichTextLine::setToolTip(std::u16string_view text) { box_.setToolTip(toQString(text)); }
bool RichTextLine::find(std::u16string_view text) { return box_.Find(toQString(text)); }

} // namespace kelvo::exercise
