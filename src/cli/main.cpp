// kelvo-ime: codes, candidates and practice texts of Kelvo's input methods in a terminal.
#include "ImeCommands.h"
#include "core/files/DataFolders.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

// Works out the data folders and runs one kelvo-ime command with them. The search starts from
// KELVO_HOME when it is set and not empty, then from the folder of the running executable as
// /proc/self/exe names it, or from "." when that link cannot be read, then from the user's data
// folder.
int main(int argc, char** argv) {
    std::string home;
    if (const char* env = std::getenv("KELVO_HOME"); env && *env) home = env;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const kelvo::files::DataFolders folders = kelvo::files::findDataFolders(
        ec ? std::filesystem::path(".") : self.parent_path(), home, kelvo::files::userDataFolder());
    std::vector<std::string> args(argv + 1, argv + argc);
    return kelvo::cli::runImeCommand(args, folders.search, std::cout, std::cerr);
}
