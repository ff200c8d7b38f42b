/*
 * Builds hint labels by appending space-separated positions, and parses them back into numbers.
 * hintedKeysInOrder then uses those numbers to put keys into typing order, so a label must keep
 * its positions as digit runs split by non-digits.
 */
#include "HintLabels.h"

#include "core/text/Utf.h"

#include <algorithm>
#include <utility>

namespace kelvo::keyboard {
namespace {

// Hint positions are a code's letters: a few; larger numbers are held, not overflowed.
constexpr int kLargestHintPosition = 9999;

} // namespace

std::u16string withHintNumber(std::u16string label, int position) {
    label.push_back(u' ');
    label += text::decimal(position);
    return label;
}

std::vector<int> hintPositions(std::u16string_view label) {
    std::vector<int> positions;
    int value = -1;
    for (const char16_t c : label) {
        if (c >= u'0' && c <= u'9') {
            // value is -1 between numbers; each digit works on the value capped at 9999, so "12"
            // gives 1 then 12, and a long run stays at most 99999 without overflow.
            value = std::min(value < 0 ? 0 : value, kLargestHintPosition) * 10 + (c - u'0');
        } else {
            // Zero is no position, so a run such as "0" or "00" is dropped.
            if (value > 0) positions.push_back(value);
            value = -1;
        }
    }
    if (value > 0) positions.push_back(value);
    return positions;
}

std::vector<int> hintedKeysInOrder(const std::map<int, std::u16string>& labels) {
    std::vector<std::pair<int, int>> byPosition; // position, key
    for (const auto& [key, label] : labels)
        for (const int position : hintPositions(label))
            byPosition.emplace_back(position, key);
    // Pairs sort by position first and then by key, so two keys carrying the same position come
    // out in ascending key order.
    std::sort(byPosition.begin(), byPosition.end());
    std::vector<int> keys;
    keys.reserve(byPosition.size());
    for (const auto& [position, key] : byPosition)
        keys.push_back(key);
    return keys;
}

} // namespace kelvo::keyboard
