#pragma once
// Listing the input methods: every definition file of the IME folder with a Name.

#include "IMEDriver.h"
#include "MethodProblems.h"
#include "core/files/DataFolders.h"

#include <filesystem>
#include <vector>

namespace kelvo::ime {

using files::findFolderIgnoringCase;

struct Catalogue {
    std::vector<IMEEntry> entries;
    std::vector<MethodProblem> problems; // definition files left out, and why
};

// The catalogue, ordered by file name (letter case ignored, then byte order) so that
// the stored index of the chosen method keeps meaning the same file between runs.
// Of several folders, each IME/ is read and merged into one list in that order; a file
// name already found in an earlier folder (letter case ignored) is not read again.
Catalogue scanCatalogue(const std::vector<std::filesystem::path>& folders);

} // namespace kelvo::ime
