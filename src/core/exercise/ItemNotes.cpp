/*
 * Builds the big display's caption from an item or a hint and a note. The note goes right after
 * the item and before any ":code" part.
 */
#include "ItemNotes.h"

namespace kelvo::exercise {

std::u16string_view captionItem(std::u16string_view shown) {
    std::u16string_view item = shown.substr(0, shown.find(u':'));
    while (!item.empty() && item.front() == u' ')
        item.remove_prefix(1);
    while (!item.empty() && item.back() == u' ')
        item.remove_suffix(1);
    return item;
}

std::u16string withItemNote(std::u16string_view shown, std::u16string_view note) {
    const std::u16string_view item = captionItem(shown);
    // With no note, or no item left after trimming, the caption comes back as it was; otherwise
    // the blanks around the item are dropped.
    if (note.empty() || item.empty()) return std::u16string(shown);
    const std::size_t colon = shown.find(u':');
    std::u16string out(item);
    out += u' ';
    out += note;
    if (colon != std::u16string_view::npos) out += shown.substr(colon);
    return out;
}

} // namespace kelvo::exercise
