#pragma once
// Writing a file that holds a learner's work: the bytes go to a temporary file beside
// it, reach the disk, and then take the name in one rename, so a crash or a full disk
// leaves either the old file or the new one, never half of one.

#include <filesystem>
#include <string>
#include <string_view>

namespace kelvo::files {

struct WriteResult {
    bool ok = false;
    int error = 0; // errno of the step that failed, or kNotARegularFile
};

// The path names something that is no regular file (a device, a pipe, a folder, also
// through a link): it is never replaced.
constexpr int kNotARegularFile = -1;

// A link is followed: a learner who keeps a file elsewhere has it written there, the
// link kept. The temporary file's name is "." + the file's name + "." + six letters.
WriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The temporary file `writeFileAtomically` leaves when it is stopped before the
// rename: the name it was to take, or empty for any other name.
std::string unfinishedWriteTarget(const std::string& fileName);

} // namespace kelvo::files
