#pragma once
// The program names its faces as the Chinese desktop does ("宋体", "楷体_GB2312");
// on Linux those names are mapped to the CJK faces that are installed.

namespace kelvo::platform {

void installFontSubstitutions();

} // namespace kelvo::platform
