/*
 * Splits a code table's text into entries of code and text, each a view into `t`, so `t`'s storage
 * must outlive the result; the walk stops quietly at the first entry whose marks or lengths do not
 * fit.
 */
#include "TableEntries.h"

#include "Marks.h"

#include <algorithm>

namespace kelvo::ime {

std::vector<TableEntry> tableEntries(std::u16string_view t) {
    std::vector<TableEntry> entries;
    for (std::size_t i = 0; i < t.size();) {
        const int codeLength = text::ansiValue(t[i]);
        const std::size_t textMark = i + 1 + static_cast<std::size_t>(std::max(codeLength, 0));
        // A length of 0 or less, or a text mark with nothing after it, ends the walk; e.g. size 5
        // with code length 2 at 0 puts the text mark at 3 and goes on.
        if (codeLength <= 0 || textMark + 1 >= t.size()) break;
        const int textLength = textLengthOf(t[textMark]);
        const std::size_t end = textMark + 1 + static_cast<std::size_t>(std::max(textLength, 0));
        if (textLength <= 0 || end > t.size()) break;
        entries.push_back({t.substr(i + 1, static_cast<std::size_t>(codeLength)),
                           t.substr(textMark + 1, static_cast<std::size_t>(textLength))});
        i = end;
    }
    return entries;
}

} // namespace kelvo::ime
