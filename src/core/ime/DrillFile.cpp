/*
 * Turns a drill file's UTF-8 text into captioned drills, line by line. A bracketed line opens a
 * drill, and each later item line joins the drill opened last, cut at its first tab into item and
 * note. Lines that fail are counted as skipped, and drills left without items are removed at the
 * end.
 */
#include "DrillFile.h"

#include "core/text/Utf.h"

#include <algorithm>

namespace kelvo::ime {
namespace {

bool isBlank(char16_t c) {
    // U+3000 is the ideographic space; the line feed is not here because lines are already split
    // on it.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\x3000';
}

std::u16string_view trimmed(std::u16string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// An item: one printable character that is no blank (a character outside the basic
// plane would be two steps of the list).
bool fitItem(std::u16string_view text) {
    if (text.size() != 1) return false;
    const char16_t c = text.front();
    return c > u' ' && c != 0x7F && !isBlank(c) && (c < 0xD800 || c > 0xDFFF);
}

bool fitNote(std::u16string_view note) {
    // The length is counted in UTF-16 units, and any control character fails the note, a second
    // tab included.
    return note.size() <= kMaxDrillNoteLength &&
           std::none_of(note.begin(), note.end(), [](char16_t c) { return c < u' '; });
}

} // namespace

DrillFile parseDrills(std::string_view utf8) {
    DrillFile out;
    if (utf8.size() > kMaxDrillFileBytes) utf8 = utf8.substr(0, kMaxDrillFileBytes);
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
    const std::u16string text = text::fromUtf8(utf8);
    Drill* current = nullptr;
    int lineNumber = 0;
    const auto skip = [&out, &lineNumber] {
        // Only the number of the first skipped line is kept.
        if (out.skippedLines++ == 0) out.firstSkipped = lineNumber;
    };
    std::size_t start = 0;
    // The `<=` also reads the text after the last line feed as a line, so a file without a final
    // line break keeps its last line.
    while (start <= text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) end = text.size();
        const std::u16string_view line =
            trimmed(std::u16string_view(text).substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == u'#') continue;
        if (line.front() == u'[') {
            // The caption needs a closing bracket: "[abc" and "[ ]" both give an empty caption and
            // are skipped.
            const std::u16string_view caption = line.back() == u']'
                                                    ? trimmed(line.substr(1, line.size() - 2))
                                                    : std::u16string_view{};
            if (caption.empty() || caption.size() > kMaxDrillCaptionLength ||
                out.drills.size() >= kMaxDrills) {
                // With no open drill, every item line up to the next section is counted as
                // skipped.
                current = nullptr; // its items go with it
                skip();
                continue;
            }
            // The pointer always names the last drill, so the vector growing later never leaves it
            // stale.
            current = &out.drills.emplace_back(Drill{std::u16string(caption), {}});
            continue;
        }
        const std::size_t tab = line.find(u'\t');
        const std::u16string_view item = trimmed(line.substr(0, tab));
        const std::u16string_view note = tab == std::u16string_view::npos
                                             ? std::u16string_view{}
                                             : trimmed(line.substr(tab + 1));
        // Item lines that come before any section fail here too.
        if (!current || current->items.size() >= kMaxDrillItems || !fitItem(item) ||
            !fitNote(note)) {
            skip();
            continue;
        }
        current->items.push_back({std::u16string(item), std::u16string(note)});
    }
    std::erase_if(out.drills, [](const Drill& d) { return d.items.empty(); });
    return out;
}

} // namespace kelvo::ime
