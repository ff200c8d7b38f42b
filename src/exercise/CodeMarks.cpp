#include "CodeMarks.h"

#include "platform/QtText.h"
#include "platform/RichTextBox.h"

#include <QTextCursor>
#include <QTextDocument>
#include <array>

namespace kelvo::exercise {
namespace {

// Light tints, from a one-letter code to one of four letters or more: black text stays
// as readable on them as on white.
const std::array<QColor, 4> kTints = {QColor(0xD8, 0xF0, 0xD8), QColor(0xE6, 0xF2, 0xC8),
                                      QColor(0xFA, 0xEC, 0xC4), QColor(0xF8, 0xD8, 0xCC)};
const QColor kPhraseLine(0x1F, 0x6F, 0x8B);

QColor tintFor(std::size_t codeLength) {
    return kTints[std::min(codeLength, kTints.size()) - 1];
}

} // namespace

void showCodeMarks(platform::RichTextBox& model, const ime::Way& way) {
    QTextCursor cursor(model.document());
    cursor.beginEditBlock();
    std::vector<std::pair<int, QString>> notes;
    int at = 0;
    const int end = model.document()->characterCount() - 1;
    for (const ime::WayStep& step : way.steps) {
        const int length = static_cast<int>(step.text.size());
        if (at + length > end) break;
        if (!step.code.empty()) {
            QTextCharFormat format;
            format.setBackground(tintFor(step.code.size()));
            if (step.kind == ime::WayKind::Phrase) {
                format.setFontUnderline(true);
                format.setUnderlineColor(kPhraseLine);
            }
            cursor.setPosition(at);
            cursor.setPosition(at + length, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(format);
            if (step.candidate > 1) {
                // The keys after the code: Page Down shown as ›, then the digit.
                QString keys = platform::toQString(step.keys.substr(step.code.size()));
                keys.replace(QLatin1Char('>'), QChar(u'›'));
                notes.emplace_back(at + length - 1, keys);
            }
        }
        at += length;
    }
    cursor.endEditBlock();
    model.setCharacterNotes(std::move(notes));
}

void clearCodeMarks(platform::RichTextBox& model) {
    QTextCursor cursor(model.document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat plain;
    plain.setBackground(Qt::NoBrush);
    plain.setFontUnderline(false);
    cursor.mergeCharFormat(plain);
    model.setCharacterNotes({});
}

} // namespace kelvo::exercise
