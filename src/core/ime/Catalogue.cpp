#include "Catalogue.h"

#include "core/profile/ProfileFile.h"

#include <algorithm>
#include <system_error>

namespace kelvo::ime {
namespace {

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

} // namespace

std::filesystem::path findFolderIgnoringCase(const std::filesystem::path& parent,
                                             const std::string& name) {
    std::error_code ec;
    if (std::filesystem::is_directory(parent / name, ec)) return parent / name;
    std::vector<std::string> matches;
    for (std::filesystem::directory_iterator it(parent, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (lower(entry) == lower(name) && it->is_directory(ec)) matches.push_back(entry);
    }
    if (matches.empty()) return {};
    return parent / *std::min_element(matches.begin(), matches.end());
}

Catalogue scanCatalogue(const std::filesystem::path& programFolder) {
    Catalogue catalogue;
    std::filesystem::path folder = findFolderIgnoringCase(programFolder, "IME");
    if (folder.empty()) return catalogue;
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() >= 4 && lower(name.substr(name.size() - 4)) == ".ini")
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string la = lower(a), lb = lower(b);
        return la != lb ? la < lb : a < b;
    });
    for (const std::string& name : names) {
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
