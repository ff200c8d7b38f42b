#pragma once
// The program names its faces as the Chinese desktop does ("宋体", "楷体_GB2312");
// on Linux those names are mapped to the CJK faces that are installed.

#include <QStringList>
#include <thread>

namespace kelvo::platform {

// Reads the desktop's font configuration (fontconfig's XML files and caches) on a worker
// thread: begun before the application object is made, it runs while Qt connects to the
// display instead of after, when the first font is asked for. Joined when it goes.
class FontConfigurationWarmup {
public:
    FontConfigurationWarmup();

private:
    std::jthread worker_;
};

void installFontSubstitutions();

// The face names the program itself uses and maps, as a font chooser offers them.
QStringList programFaceNames();

} // namespace kelvo::platform
