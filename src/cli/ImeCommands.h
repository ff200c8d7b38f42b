#pragma once
// The commands of kelvo-ime, a terminal companion on the same engine as the program.

#include <iosfwd>
#include <string>
#include <vector>

namespace kelvo::cli {

// Runs one command line (without the program name). `defaultHome` is the program
// folder used without --home. Returns the exit status: 0 done, 1 the command could
// not be carried out (a refused input method, nothing found), 2 a bad argument.
int runImeCommand(const std::vector<std::string>& args, const std::string& defaultHome,
                  std::ostream& out, std::ostream& err);

} // namespace kelvo::cli
