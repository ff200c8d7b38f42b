// Kelvo: until the main window lands, report what the program folder holds.
#include "core/ime/IMEDriver.h"
#include "core/text/Utf.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

int main() {
    using kelvo::text::toUtf8;
    std::string home;
    if (const char* env = std::getenv("KELVO_HOME"); env && *env)
        home = env;
    else
        home = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    kelvo::ime::IMEDriver engine(home);
    std::cout << "Kelvo program folder: " << home << "\n";
    if (engine.IMECount() < 0) {
        std::cout << "No input method found in " << home << "/IME\n";
        return 1;
    }
    for (int i = 0; i <= engine.IMECount(); ++i)
        std::cout << "  " << i << "  " << toUtf8(engine.PrIMEName(i)) << "\n";
    if (!engine.LoadIME()) {
        std::cout << "The first input method was refused.\n";
        return 1;
    }
    std::cout << "Loaded " << toUtf8(engine.IMEName()) << ": " << engine.IMESource().size()
              << " characters of code table, codes of up to " << int(engine.MaxCode())
              << " letters, " << engine.CodesMsgTotal() + 1 << " character topics, "
              << engine.WordMsgTotal() + 1 << " phrase topics.\n";
    engine.CodesNum = 20;
    std::cout << "A practice text of \"" << toUtf8(engine.CodesCaption(0))
              << "\": " << toUtf8(engine.GetSomeWord(1, 0)) << "\n";
    return 0;
}
