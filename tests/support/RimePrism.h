#pragma once
// A Rime scheme's built spelling list as Debian ships it (rime-data-*/build/NAME.prism.txt):
// the tests compare what Kelvo spells with the package's own file, never a copy of ours.

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace kelvo::testing {

// The (keys, syllable) pairs of the scheme's prism; empty when the package is missing. A
// line holds a spelling, its syllable and its kind; a spelling of several syllables is
// written once, the lines after it leaving it blank.
inline std::set<std::pair<std::string, std::string>> rimePrism(const std::string& scheme) {
    std::ifstream in(std::filesystem::path(KELVO_RIME_DIR) / "build" / (scheme + ".prism.txt"));
    std::set<std::pair<std::string, std::string>> out;
    std::string keys;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string spelling, syllable;
        if (!std::getline(fields, spelling, '\t') || !std::getline(fields, syllable, '\t'))
            continue;
        if (!spelling.empty()) keys = spelling;
        out.emplace(keys, syllable);
    }
    return out;
}

} // namespace kelvo::testing
