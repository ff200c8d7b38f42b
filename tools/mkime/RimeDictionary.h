#pragma once
// Reading a Rime dictionary (*.dict.yaml): an optional YAML header between "---" and
// "...", whose "columns:" list names the tab-separated fields, then one entry a line.

#include <string>
#include <string_view>
#include <vector>

namespace kelvo::mkime {

struct RimeEntry {
    std::u16string text;
    std::string code;                   // spaces between syllables removed
    std::vector<std::string> syllables; // the code as written, split at its spaces
    double weight = 0;
    int line = 0; // 1-based line of the source, for stable ordering and messages
};

struct RimeDictionary {
    std::string name; // the header's "name:"
    std::vector<RimeEntry> entries;
    int skippedLines = 0; // entry lines without a text or a code
};

RimeDictionary parseRimeDictionary(std::string_view utf8);

} // namespace kelvo::mkime
