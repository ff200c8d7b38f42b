/*
 * Builds the list of input methods. Each program folder is searched in order for an IME subfolder,
 * matched ignoring letter case. Its .ini files are gathered unless a file of the same lower-cased
 * name came from an earlier folder. The merged list is sorted, and each file is loaded with
 * ProfileFile to read its Name under Description. Files that fail to load, or that have an empty
 * name, go to problems with their path; the rest become entries.
 */
#include "Catalogue.h"

#include "core/profile/ProfileFile.h"

#include <algorithm>
#include <set>
#include <system_error>

namespace kelvo::ime {

using files::lowerAscii;

Catalogue scanCatalogue(const std::vector<std::filesystem::path>& folders) {
    Catalogue catalogue;
    struct Found {
        std::string name;
        std::filesystem::path folder;
    };
    std::vector<Found> found;
    std::set<std::string> taken; // lower-case names already found
    for (const std::filesystem::path& programFolder : folders) {
        const std::filesystem::path folder = findFolderIgnoringCase(programFolder, "IME");
        if (folder.empty()) continue;
        std::vector<Found> here;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (name.size() >= 4 && lowerAscii(name.substr(name.size() - 4)) == ".ini" &&
                !taken.contains(lowerAscii(name)))
                here.push_back({std::move(name), folder});
        }
        // Names join `taken` only after the whole folder is scanned, so two files in one folder
        // that differ only in case are both kept.
        for (const Found& f : here)
            taken.insert(lowerAscii(f.name));
        found.insert(found.end(), here.begin(), here.end());
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        std::string la = lowerAscii(a.name), lb = lowerAscii(b.name);
        // Names equal ignoring case fall back to byte order: "A.ini" sorts before "a.ini".
        return la != lb ? la < lb : a.name < b.name;
    });
    for (const auto& [name, folder] : found) {
        std::string path = (folder / name).string();
        files::ReadError error = files::ReadError::None;
        std::u16string displayName =
            profile::ProfileFile::load(path, &error).readString(u"Description", u"Name", u"");
        if (error != files::ReadError::None)
            catalogue.problems.push_back({definitionProblem(error), path});
        else if (displayName.empty())
            catalogue.problems.push_back({Problem::NoName, path});
        else
            catalogue.entries.push_back({std::move(path), std::move(displayName)});
    }
    return catalogue;
}

} // namespace kelvo::ime
