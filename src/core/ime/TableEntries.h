#pragma once
// The entries of a code table, in its order: what a walk over the whole table needs
// (the practice of weak keys draws from them).

#include <string_view>
#include <vector>

namespace kelvo::ime {

struct TableEntry {
    std::u16string_view code;
    std::u16string_view text;
};

// Every entry of `table` (the table's text: a code-length mark, the code, a text-length
// mark, the text, entry after entry), up to the first place that does not read so.
std::vector<TableEntry> tableEntries(std::u16string_view table);

} // namespace kelvo::ime
