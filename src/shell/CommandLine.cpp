/*
 * Answers the command line before any window exists. The first --version or --help prints to out
 * and gives status 0; otherwise a missing display gives status 1 with a message on err. Every
 * other argument, --home included, is passed over here.
 */
#include "CommandLine.h"

#include <cstdlib>
#include <string_view>

namespace kelvo::shell {
namespace {

// A variable set to the empty string counts as unset, so DISPLAY= is treated like no DISPLAY.
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

std::optional<int> answerCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err) {
    // Scanning starts at 1 to skip the program name. The first match returns at once, so "--help
    // --version" prints only the usage.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--version") {
            out << "kelvo " << KELVO_VERSION << "\n";
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            out << "用法：kelvo [--home 文件夹]\n"
                   "Kelvo 打字练习。\n"
                   "  --home 文件夹   "
                   "从这个文件夹读输入法（IME/）、键盘（KeyBoard/）和文章（Samples/）\n"
                   "  --version       显示版本\n"
                   "  --help          显示本说明\n";
            return 0;
        }
    }
    // A platform named outright (offscreen, a test's) needs no display.
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("QT_QPA_PLATFORM")) {
        err << "kelvo：没有可以显示窗口的桌面（DISPLAY 和 WAYLAND_DISPLAY 都没有设置）。\n";
        return 1;
    }
    // No answer: the caller goes on to make the window.
    return std::nullopt;
}

} // namespace kelvo::shell
