#pragma once
// The labels of hinted keys: each key of a code carries the positions (from 1) at which
// the code types it, " 1 3" for the first and third letters.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::keyboard {

// The text of a hint label after `position` (from 1) was added to it: " 1", " 1 2".
std::u16string withHintNumber(std::u16string label, int position);
// The positions a hint label holds: " 1 3" gives 1, 3; anything but numbers is skipped.
std::vector<int> hintPositions(std::u16string_view label);
// The hinted keys in the order they are typed: " 1 2" on A and " 3" on B give A, A, B.
std::vector<int> hintedKeysInOrder(const std::map<int, std::u16string>& labels);

} // namespace kelvo::keyboard
