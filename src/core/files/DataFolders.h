#pragma once
// Where Kelvo finds what it reads. A program folder beside the executable that holds
// IME/ is used alone, exactly as it always was (portable); so is one named by --home
// or $KELVO_HOME. Installed (the executable in bin/, the shipped data in
// share/kelvo/), the learner's own folder (~/.local/share/KelvoType) is read first and
// the shared one after it: a learner's file wins over a shared one of the same name.

#include <filesystem>
#include <string>
#include <vector>

namespace kelvo::files {

// The shipped data of an installed program, seen from its executable's folder.
inline const std::filesystem::path kSharedDataFromBinary = "../share/kelvo";

struct DataFolders {
    // The program folder: Samples/ and the help (the shared folder when installed).
    std::filesystem::path program;
    // The folders whose IME/ and KeyBoard/ are read, the first winning.
    std::vector<std::filesystem::path> search;
    bool installed = false;
};

// `home`: the folder --home or $KELVO_HOME names (empty: none); `userData`: the
// learner's own folder.
DataFolders findDataFolders(const std::filesystem::path& binaryFolder,
                            const std::filesystem::path& home,
                            const std::filesystem::path& userData);

// $XDG_DATA_HOME/KelvoType, else ~/.local/share/KelvoType.
std::filesystem::path userDataFolder();

// The name with its ASCII capitals made small: file names are matched this way.
std::string lowerAscii(std::string s);

// A folder `name` of `parent` in any letter case (the exact name first, then the
// first in byte order); empty when there is none.
std::filesystem::path findFolderIgnoringCase(const std::filesystem::path& parent,
                                             const std::string& name);

} // namespace kelvo::files
