#pragma once
// The rules of the settings dialog, apart from its widgets.

#include "Settings.h"

#include <cstdint>
#include <string_view>

namespace kelvo::settings {

// How many characters or phrases one practice list may hold, as the dialog sets it.
constexpr std::int32_t kMinListCount = 10, kMaxListCount = 10000;

// The count a field's text stands for: its leading number (spaces before it and a
// sign allowed; none gives 0) held to least..most.
std::int32_t countOf(std::u16string_view text, std::int32_t least, std::int32_t most);
// A practice list's count: held to kMinListCount..kMaxListCount.
std::int32_t listCountOf(std::u16string_view text);
// The characters of a section (分段字数): 0 for the whole article, up to kMaxSectionLength.
std::int32_t sectionLengthOf(std::u16string_view text);

// A font size in whole points; a half goes to the even neighbour (10.5 -> 10,
// 11.5 -> 12), as the font chooser's sizes have always been stored.
std::int32_t wholePoints(double points);

// Gives the other two styles the face, size, bold, italic, strike-through and
// underline of styles[from]; each keeps its own colour.
void applyStyleToOthers(std::array<FontStyle, 3>& styles, int from);

} // namespace kelvo::settings
