#pragma once
// The history as tables for a spreadsheet: the exercises, and the items missed.

#include "HistoryStore.h"
#include "Sheet.h"

#include <vector>

namespace kelvo::history {

// One row per exercise, in the order given.
Sheet exercisesSheet(const std::vector<StoredExercise>& exercises);
// The missed items, in the columns and order the history window shows them.
Sheet missedItemsSheet(const std::vector<ItemStats>& items);

// The name a kind of exercise is shown by.
std::u16string kindName(std::int32_t kind, bool test);

} // namespace kelvo::history
