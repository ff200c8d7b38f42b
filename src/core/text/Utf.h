#pragma once
// UTF-8 at the edges (terminal, file names, Qt-free tools) and UTF-16 inside.

#include <string>
#include <string_view>

namespace kelvo::text {

// Malformed UTF-8 becomes U+FFFD; characters beyond the BMP become surrogate pairs.
std::u16string fromUtf8(std::string_view utf8);
// Lone surrogates become U+FFFD.
std::string toUtf8(std::u16string_view utf16);

// A number in decimal digits ("-12"), and a key followed by one ("Caption3").
std::u16string decimal(long long value);
std::u16string numbered(std::u16string_view key, long long n);

// Whether `c` turns the direction of the text around it (U+202E shows "txt.exe" as
// "exe.txt"): such controls have no place in a name or a cell.
bool isDirectionControl(char16_t c);
std::u16string withoutDirectionControls(std::u16string_view text);

} // namespace kelvo::text
