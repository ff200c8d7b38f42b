#pragma once
// The history as CSV for a spreadsheet: UTF-8 with a byte-order mark (so the Chinese
// is read as such), CR LF line ends, fields quoted when they hold a comma, a quotation
// mark or a line break.

#include "HistoryStore.h"

#include <string>
#include <vector>

namespace kelvo::history {

std::string csvField(std::u16string_view text);
// One row per exercise, in the order given.
std::string exercisesCsv(const std::vector<StoredExercise>& exercises);
std::string missedItemsCsv(const std::vector<ItemStats>& items);

// The name a kind of exercise is shown by.
std::u16string kindName(std::int32_t kind, bool test);

} // namespace kelvo::history
