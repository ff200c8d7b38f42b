// kelvo-ime: codes, candidates and practice texts of Kelvo's input methods in a terminal.
#include "ImeCommands.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    std::string home;
    if (const char* env = std::getenv("KELVO_HOME"); env && *env) {
        home = env;
    } else {
        std::error_code ec;
        std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        home = ec ? "." : self.parent_path().string();
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    return kelvo::cli::runImeCommand(args, home, std::cout, std::cerr);
}
