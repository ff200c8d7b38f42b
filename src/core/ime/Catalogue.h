#pragma once
// Listing the input methods: every definition file of the IME folder with a Name.

#include "IMEDriver.h"
#include "MethodProblems.h"

#include <filesystem>
#include <vector>

namespace kelvo::ime {

// The folder `name` inside `parent`, matched without regard to letter case (an exact
// match first); empty when there is none.
std::filesystem::path findFolderIgnoringCase(const std::filesystem::path& parent,
                                             const std::string& name);

struct Catalogue {
    std::vector<IMEEntry> entries;
    std::vector<MethodProblem> problems; // definition files left out, and why
};

// The catalogue, ordered by file name (letter case ignored, then byte order) so that
// the stored index of the chosen method keeps meaning the same file between runs.
Catalogue scanCatalogue(const std::filesystem::path& programFolder);

} // namespace kelvo::ime
