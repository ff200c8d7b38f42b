#include "CodeMarks.h"

#include "CharacterNotes.h"
#include "core/settings/Looks.h"
#include "platform/QtText.h"
#include "platform/RichTextBox.h"
#include "platform/SystemColors.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <array>

namespace kelvo::exercise {
namespace {

// The hues of the tints, from a one-letter code to one of four letters or more.
const std::array<QColor, 4> kHues = {QColor(0x3C, 0xB4, 0x4B), QColor(0x9A, 0xC8, 0x28),
                                     QColor(0xF0, 0xB0, 0x20), QColor(0xE0, 0x50, 0x30)};
// How much of the hue a tint takes over the paper, at most.
constexpr double kTintShare = 0.28;
constexpr double kTintStep = 0.02;
const QColor kPhraseLine(0x1F, 0x6F, 0x8B);

QColor mixed(const QColor& paper, const QColor& hue, double share) {
    const auto mix = [share](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * share));
    };
    return QColor(mix(paper.red(), hue.red()), mix(paper.green(), hue.green()),
                  mix(paper.blue(), hue.blue()));
}

// The tints of the paper the text is on: as much of each hue as keeps the text readable on
// it, in every look.
std::array<QColor, 4> tintsFor(const QColor& paper, const QColor& text) {
    std::array<QColor, 4> tints;
    for (std::size_t i = 0; i < kHues.size(); ++i) {
        double share = kTintShare;
        tints[i] = mixed(paper, kHues[i], share);
        while (share > 0 &&
               settings::contrastRatio(platform::valueFromColor(tints[i]),
                                       platform::valueFromColor(text)) < settings::kTextContrast) {
            share -= kTintStep;
            tints[i] = mixed(paper, kHues[i], std::max(0.0, share));
        }
    }
    return tints;
}

} // namespace

void showCodeMarks(platform::RichTextBox& model, const ime::Way& way) {
    QTextCursor cursor(model.document());
    cursor.setPosition(std::min(1, model.document()->characterCount() - 1));
    const QColor text = cursor.charFormat().hasProperty(QTextFormat::ForegroundBrush)
                            ? cursor.charFormat().foreground().color()
                            : model.palette().color(QPalette::Text);
    const std::array<QColor, 4> tints = tintsFor(model.palette().color(QPalette::Base), text);
    QFont noteFont = model.font();
    noteFont.setPointSizeF(CharacterNotes::pointSize(model.font()));
    const QFontMetrics noteMetrics(noteFont);
    cursor.beginEditBlock();
    std::vector<std::pair<int, QString>> notes;
    int at = 0;
    const int end = model.document()->characterCount() - 1;
    for (const ime::WayStep& step : way.steps) {
        const int length = static_cast<int>(step.text.size());
        if (at + length > end) break;
        if (!step.code.empty()) {
            QTextCharFormat format;
            format.setBackground(tints[std::min(step.code.size(), tints.size()) - 1]);
            if (step.kind == ime::WayKind::Phrase) {
                format.setFontUnderline(true);
                format.setUnderlineColor(kPhraseLine);
            }
            cursor.setPosition(at);
            cursor.setPosition(at + length, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(format);
            if (step.candidate > 1) {
                // The keys after the code: Page Down shown as ›, then the digit, in room
                // made after the last character.
                QString keys = platform::toQString(step.keys.substr(step.code.size()));
                keys.replace(QLatin1Char('>'), QChar(u'›'));
                notes.emplace_back(at + length - 1, keys);
                QTextCharFormat room;
                room.setFontLetterSpacingType(QFont::AbsoluteSpacing);
                room.setFontLetterSpacing(noteMetrics.horizontalAdvance(keys) + 2);
                cursor.setPosition(at + length - 1);
                cursor.setPosition(at + length, QTextCursor::KeepAnchor);
                cursor.mergeCharFormat(room);
            }
        }
        at += length;
    }
    cursor.endEditBlock();
    CharacterNotes::of(model).setNotes(std::move(notes));
}

namespace {

// Whether any of the text carries a mark: merging a format over a whole long article
// forces a second layout of it, which is wanted only where there is something to clear.
bool hasCodeMarks(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.background().style() != Qt::NoBrush || format.fontUnderline() ||
                format.fontLetterSpacing() != 0)
                return true;
        }
    return false;
}

} // namespace

void clearCodeMarks(platform::RichTextBox& model) {
    CharacterNotes::of(model).setNotes({});
    if (!hasCodeMarks(*model.document())) return;
    QTextCursor cursor(model.document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat plain;
    plain.setBackground(Qt::NoBrush);
    plain.setFontUnderline(false);
    plain.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    plain.setFontLetterSpacing(0);
    cursor.mergeCharFormat(plain);
}

} // namespace kelvo::exercise
