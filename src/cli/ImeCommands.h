#pragma once
// The commands of kelvo-ime, a terminal companion on the same engine as the program.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace kelvo::cli {

// Runs one command line (without the program name). `defaultFolders` are the folders
// whose IME/ is read without --home (the first winning). Returns the exit status:
// 0 done, 1 the command could not be carried out (a refused input method, nothing
// found), 2 a bad argument.
int runImeCommand(const std::vector<std::string>& args,
                  const std::vector<std::filesystem::path>& defaultFolders, std::ostream& out,
                  std::ostream& err);
inline int runImeCommand(const std::vector<std::string>& args, const std::string& defaultHome,
                         std::ostream& out, std::ostream& err) {
    return runImeCommand(args, std::vector<std::filesystem::path>{defaultHome}, out, err);
}

} // namespace kelvo::cli
