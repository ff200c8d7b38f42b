#pragma once
// The program names its faces as the Chinese desktop does ("宋体", "楷体_GB2312");
// on Linux those names are mapped to the CJK faces that are installed.

#include <QStringList>

namespace kelvo::platform {

void installFontSubstitutions();

// The face names the program itself uses and maps, as a font chooser offers them.
QStringList programFaceNames();

} // namespace kelvo::platform
