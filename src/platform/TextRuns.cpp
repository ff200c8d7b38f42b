/*
 * Converts between Qt text documents and rtf runs. styleOf and formatOf translate one character
 * format to a stored style and back. runsOf walks every block's fragments into runs joined by
 * break runs, and insertRuns splits the runs on "\n" into paragraphs at a cursor.
 */
#include "TextRuns.h"

#include "QtText.h"
#include "SystemColors.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace kelvo::platform {

rtf::Style styleOf(const QTextCharFormat& format, const QFont& base) {
    rtf::Style style;
    const QStringList families = format.fontFamilies().toStringList();
    style.face = toU16(families.isEmpty() ? base.family() : families.first());
    style.pointSize = format.fontPointSize() > 0 ? format.fontPointSize() : base.pointSizeF();
    // Colour is taken only when the format carries a real foreground brush; otherwise the style
    // keeps its default colour.
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        format.foreground().style() != Qt::NoBrush)
        style.color = valueFromColor(format.foreground().color());
    // QFont::Bold and anything heavier counts as bold; demibold does not.
    style.bold = format.fontWeight() >= QFont::Bold;
    style.italic = format.fontItalic();
    style.underline = format.fontUnderline();
    style.strike = format.fontStrikeOut();
    return style;
}

QTextCharFormat formatOf(const rtf::Style& style) {
    QTextCharFormat format;
    if (!style.face.empty()) format.setFontFamilies({toQString(style.face)});
    if (style.pointSize > 0) format.setFontPointSize(style.pointSize);
    format.setForeground(colorFromValue(style.color));
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    format.setFontStrikeOut(style.strike);
    return format;
}

rtf::Document runsOf(const QTextDocument& document, const std::function<bool(int)>& breakIsSpace) {
    rtf::Document out;
    const QFont base = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            QString text = fragment.text();
            // Soft line breaks become "\n" too, so insertRuns later turns them into separate
            // paragraphs.
            text.replace(QChar::LineSeparator, QLatin1Char('\n'));
            rtf::append(out, toU16(text), styleOf(fragment.charFormat(), base));
        }
        if (block.next().isValid()) {
            // This is the position of the block's paragraph separator: a block at 10 with length
            // 6, five characters plus the separator, gives 15.
            const int separator = block.position() + block.length() - 1;
            // The break takes the style of the last run so far, or a default style when nothing
            // precedes it.
            const rtf::Style style = out.empty() ? rtf::Style{} : out.back().style;
            rtf::append(out, breakIsSpace(separator) ? u" " : u"\n", style);
        }
    }
    return out;
}

void insertRuns(QTextCursor& cursor, const rtf::Document& runs) {
    cursor.beginEditBlock();
    for (const rtf::Run& run : runs) {
        const QTextCharFormat format = formatOf(run.style);
        // "a\nb" splits into "a" and "b" with a new block between them; a trailing "\n" yields an
        // empty last line, so an empty new paragraph.
        const QStringList lines = toQString(run.text).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) cursor.insertBlock(QTextBlockFormat(), format);
            cursor.insertText(lines[i], format);
        }
    }
    cursor.endEditBlock();
}

} // namespace kelvo::platform
