#include "CodeTableFile.h"

#include "core/text/Cp936.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace kelvo::ime {
namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

} // namespace

std::string_view firstField(std::string_view bytes) {
    // None of these bytes can be the second byte of a two-byte character, so the
    // field can be cut before decoding.
    if (!bytes.empty() && bytes.front() == '"') {
        std::string_view rest = bytes.substr(1);
        return rest.substr(0, rest.find('"'));
    }
    return bytes.substr(0, bytes.find_first_of(",\r\n"));
}

std::optional<std::u16string> readCodeTable(const std::filesystem::path& path) {
    std::ifstream in(resolveIgnoringCase(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    std::u16string table = text::decodeCp936(firstField(bytes));
    table.shrink_to_fit(); // decoding reserves a unit per byte; two-byte characters need one
    return table;
}

std::filesystem::path resolveIgnoringCase(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
    std::filesystem::path folder = path.parent_path();
    std::string wanted = path.filename().string();
    std::filesystem::path best;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (sameIgnoringCase(name, wanted) && (best.empty() || name < best.filename().string()))
            best = it->path();
    }
    return best.empty() ? path : best;
}

} // namespace kelvo::ime
