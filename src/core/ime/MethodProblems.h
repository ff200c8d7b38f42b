#pragma once
// Why an input method was left out of the catalogue, refused when loaded, or loaded
// without anything to type: reasons a learner can read, so that a method copied into
// the IME folder never just vanishes.

#include "core/files/FileBytes.h"

#include <string>
#include <vector>

namespace kelvo::ime {

enum class Problem {
    DefinitionMissing,    // the definition file went away
    DefinitionNotAFile,   // a folder, device or pipe named like a definition
    DefinitionTooLarge,   // beyond files::kMaxDefinitionBytes
    DefinitionUnreadable, // no permission, an I/O error
    NoName,               // no Name in [Description]: not listed
    BadMaxCodes,          // MaxCodes not 1 to 255
    NoUsedCodes,          // no code letters
    TableMissing,
    TableNotAFile,
    TableTooLarge,
    TableUnreadable,
    TableEmpty, // a table that yields no entries
};

struct MethodProblem {
    Problem problem;
    std::string file; // the file it concerns, as a path
};

// One line for the learner, naming the file by its name: "“wubi.ini”：…".
std::u16string describe(const MethodProblem& p);

// The problem a failed read of a definition or table file is.
Problem definitionProblem(files::ReadError error);
Problem tableProblem(files::ReadError error);

} // namespace kelvo::ime
