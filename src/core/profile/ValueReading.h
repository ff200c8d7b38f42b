#pragma once
// How the text of a profile value is read as a number or as a truth value.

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

} // namespace kelvo::profile
