// Saves the settings over and over, as the program does at exit, each save a new
// generation g in every key (CodeNum, WordNum and IMEFileIndex are g, AName is "n<g>"
// many times over, so a save takes a while). kill-during-save.sh kills it at random
// moments and checks that the file is always one whole generation.
#include "core/settings/SettingsStore.h"
#include "core/text/Utf.h"
#include "platform/IniSettingsStore.h"

#include <QCoreApplication>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvo-settings-writer FILE\n");
        return 2;
    }
    kelvo::platform::IniSettingsStore store(QString::fromLocal8Bit(argv[1]));
    for (int g = 1;; ++g) {
        kelvo::settings::SavedSettings s;
        s.CodeNum = g;
        s.WordNum = g;
        s.IMEFileIndex = g;
        std::string name;
        while (name.size() < 4000)
            name += "n" + std::to_string(g);
        s.shared.FontStyles[0].Name = kelvo::text::fromUtf8(name);
        kelvo::settings::writeSettings(s, store);
        if (!store.flush()) return 1;
    }
}
