#pragma once
// Code page 936 (GBK), the encoding of every text file the program reads or writes.
// Text in memory is UTF-16; a character that code page 936 cannot hold becomes "?".

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo::text {

// Bytes in code page 936 to UTF-16. A byte sequence that is no character decodes
// to "?" one byte at a time, so the following bytes keep their meaning.
std::u16string decodeCp936(std::string_view bytes);

// True when every byte sequence is a character of code page 936.
bool isValidCp936(std::string_view bytes);

// UTF-16 to code page 936; what code page 936 cannot hold is written as "?".
std::string encodeCp936(std::u16string_view text);

// The code page 936 form of one UTF-16 unit: 0 when there is none, a value below
// 0x100 for a one-byte form, (lead << 8) | trail for a two-byte form.
std::uint16_t cp936Code(char16_t c);

// True when the character's code page 936 form takes two bytes (every Chinese character).
bool isDoubleByte(char16_t c);

// The character's code in code page 936 as a signed 16-bit value: 0..255 for a one-byte
// form, negative for a two-byte form, the code of "?" when there is no form.
std::int16_t ansiValue(char16_t c);

// The character whose code page 936 code is the one-byte value `code` (0..255);
// U+FFFF, which no decoded text holds, when that byte is no character on its own.
char16_t charFromAnsi(int code);

// Byte length of the character's code page 936 form ("?" for none counts one).
inline int cp936Width(char16_t c) {
    return isDoubleByte(c) ? 2 : 1;
}

} // namespace kelvo::text
