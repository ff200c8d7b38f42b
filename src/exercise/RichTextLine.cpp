/*
 * Presents a RichTextBox through the TextLine interface. Each method forwards to the box,
 * converting between QString and std::u16string and between colour values and QColor.
 */
#include "RichTextLine.h"

#include "platform/QtText.h"
#include "platform/RichTextBox.h"
#include "platform/SystemColors.h"

#include <QTextCharFormat>

namespace kelvo::exercise {

using platform::toQString;
using platform::toU16;

int RichTextLine::length() const {
    return box_.documentLength();
}
std::u16string RichTextLine::text() const {
    return toU16(box_.Text());
}
char16_t RichTextLine::charAt(int position) const {
    return box_.charAt(position).unicode();
}
int RichTextLine::selStart() const {
    return box_.SelStart();
}
void RichTextLine::setSelStart(long long start) {
    box_.setSelStart(start);
}
int RichTextLine::selLength() const {
    return box_.SelLength();
}
void RichTextLine::setSelLength(long long length) {
    box_.setSelLength(length);
}
std::u16string RichTextLine::selText() const {
    return toU16(box_.SelText());
}
void RichTextLine::clear() {
    box_.setText(QString());
}

// After the whole text is replaced, the caret goes to the document's end: a selection start equal
// to its length.
void RichTextLine::replaceText(std::u16string_view text) {
    box_.setText(platform::toQString(text));
    box_.setSelStart(box_.documentLength());
}

settings::ColorValue RichTextLine::selColor() const {
    return platform::valueFromColor(box_.SelColor());
}

void RichTextLine::setSelColor(settings::ColorValue color) {
    box_.setSelColor(platform::colorFromValue(color));
}

// Bold, colour, italic and family are always set; the family list holds only style.Name. Point
// size is set only when positive, so a zero size leaves it unset. Strike-through and underline are
// set only when strikeAndUnder is true.
QTextCharFormat charFormatOf(const settings::FontStyle& style, bool strikeAndUnder) {
    QTextCharFormat format;
    format.setFontWeight(style.Bold ? QFont::Bold : QFont::Normal);
    format.setForeground(platform::colorFromValue(style.Color));
    format.setFontItalic(style.Italic);
    format.setFontFamilies({toQString(style.Name)});
    if (style.Size > 0) format.setFontPointSize(style.Size);
    if (strikeAndUnder) {
        format.setFontStrikeOut(style.Strike);
        format.setFontUnderline(style.Under);
    }
    return format;
}

void RichTextLine::setSelStyle(const settings::FontStyle& style, bool strikeAndUnder) {
    box_.setSelFormat(charFormatOf(style, strikeAndUnder));
}

int RichTextLine::maxLength() const {
    return box_.MaxLength();
}
void RichTextLine::setToolTip(std::u16string_view text) {
    box_.setToolTip(toQString(text));
}
bool RichTextLine::find(std::u16string_view text) {
    return box_.Find(toQString(text));
}

} // namespace kelvo::exercise
