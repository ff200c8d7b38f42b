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
    int error = 0; // errno of the step that failed
};

WriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace kelvo::files
