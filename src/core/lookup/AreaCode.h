#pragma once
// GB2312 area-position codes (区位码): the area number times 100 plus the position
// number, read from a character's two bytes in code page 936.

#include <string>
#include <string_view>

namespace kelvo::lookup {

// The area-position code of a Chinese character of GB2312 (1601 for 啊 up to 8794
// for 齄), or 0 for anything else: ASCII, the symbols of areas 1 to 9, characters
// that only the GBK extension holds, and what code page 936 cannot hold at all.
int areaCode(char16_t c);

// What the lookup window shows for `input`: each character that has an area-position
// code, in input order, followed by the code and one space. Everything else, spaces
// included, is skipped without a mark.
std::u16string Qwm_Qurry(std::u16string_view input);

} // namespace kelvo::lookup
