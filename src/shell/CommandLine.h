#pragma once
// What the command line asks before any window: the version, the usage, and whether there
// is a display to show the window on (Qt would abort without one).

#include <optional>
#include <ostream>

namespace kelvo::shell {

// The exit status when the command line is answered without the window (--version, --help,
// no display); none when the window is to be made.
std::optional<int> answerCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err);

} // namespace kelvo::shell
