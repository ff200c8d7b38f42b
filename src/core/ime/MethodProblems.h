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
    TableEmpty,    // a table that yields no entries
    CodesNotAscii, // entries whose codes hold other characters than ASCII: no lookup finds them
    PunctuationTooLong, // a mark of more than two characters in a punctuation table
    DrillsUnreadable,   // a drill file that is too large, no file, or unreadable
    DrillLinesSkipped,  // lines of a drill file that are no caption and no item
};

struct MethodProblem {
    Problem problem;
    std::string file; // the file it concerns, as a path
    int line = 0;     // the first line it concerns, from 1 (0: the whole file)
    int count = 0;    // how many entries or lines it concerns
};

// One line for the learner, naming the file by its name: "“wubi.ini”：…".
std::u16string describe(const MethodProblem& p);

// The problem a failed read of a definition or table file is.
Problem definitionProblem(files::ReadError error);
Problem tableProblem(files::ReadError error);

} // namespace kelvo::ime
