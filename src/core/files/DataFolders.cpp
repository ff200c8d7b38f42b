/*
 * Finds where Kelvo reads its data: a --home folder wins outright, then a program folder holding
 * IME in any letter case, then the installed layout with the learner's folder searched before the
 * shared one. Names are compared by ASCII case only, and folder lookups report failure as an empty
 * path instead of throwing.
 */
#include "DataFolders.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace kelvo::files {
std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

std::filesystem::path findFolderIgnoringCase(const std::filesystem::path& parent,
                                             const std::string& name) {
    std::error_code ec;
    if (std::filesystem::is_directory(parent / name, ec)) return parent / name;
    std::vector<std::string> matches;
    // Iteration stops at the first error; an unreadable parent gives no match.
    for (std::filesystem::directory_iterator it(parent, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (lowerAscii(entry) == lowerAscii(name) && it->is_directory(ec)) matches.push_back(entry);
    }
    if (matches.empty()) return {};
    // Several spellings resolve the same way each time: of "ime" and "Ime", "Ime" wins, since 'I'
    // sorts before 'i'.
    return parent / *std::min_element(matches.begin(), matches.end());
}

DataFolders findDataFolders(const std::filesystem::path& binaryFolder,
                            const std::filesystem::path& home,
                            const std::filesystem::path& userData) {
    // The home folder is used even if it holds no IME folder.
    if (!home.empty()) return {home, {home}, false};
    if (!findFolderIgnoringCase(binaryFolder, "IME").empty())
        return {binaryFolder, {binaryFolder}, false};
    std::error_code ec;
    const std::filesystem::path shared =
        std::filesystem::weakly_canonical(binaryFolder / kSharedDataFromBinary, ec);
    // The shared folder needs an IME folder of exactly that name.
    if (!ec && std::filesystem::is_directory(shared / "IME", ec))
        return {shared, {userData, shared}, true};
    return {binaryFolder, {binaryFolder}, false};
}

std::filesystem::path userDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as is an empty one.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "KelvoType";
    const char* homeDir = std::getenv("HOME");
    // Without HOME the folder lies under the working directory.
    return std::filesystem::path(homeDir && *homeDir ? homeDir : ".") / ".local/share/KelvoType";
}

} // namespace kelvo::files
