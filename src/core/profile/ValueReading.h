#pragma once
// How the text of a profile value is read as a number or as a truth value.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvo::profile {

// The decimal number at the start of the text (blanks before it allowed, an optional
// sign, a fraction and an exponent); 0 when the text does not begin with a number.
double leadingNumber(std::u16string_view text);

// leadingNumber rounded to the nearest whole number (halves to even), held to 32 bits.
int wholeNumber(std::u16string_view text);

// True when the whole text, blanks aside, is a number.
bool isNumber(std::u16string_view text);

// "True" or "False" in any letter case, or a number (0 false, anything else true);
// nothing for any other text.
std::optional<bool> truthValue(std::u16string_view text);

// Integers as layout and colour values are written: blanks around ignored, decimal or
// hexadecimal after "&H", a fraction rounded to the nearest (halves to even); an
// empty value or any other text gives nothing.
std::optional<std::int32_t> strictInteger(std::u16string_view text);
// The number the text begins with, decimal or after "&H"; 0 for text that does not
// begin with a number (BackColor).
std::int32_t leadingInteger(std::u16string_view text);

} // namespace kelvo::profile
