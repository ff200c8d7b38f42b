#include "CodeTableFile.h"

#include "core/text/Cp936.h"
#include "core/text/Encoding.h"
#include "core/text/Utf.h"

#include <algorithm>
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

std::u16string decodeCodeTable(std::string_view bytes) {
    // The field ends at an ASCII byte, which no multi-byte character of either
    // encoding holds, so it can be cut before decoding.
    const text::Detected d = text::detectEncoding(bytes);
    bytes.remove_prefix(d.bomLength);
    const std::string_view field = firstField(bytes);
    std::u16string table =
        d.encoding == text::Encoding::Utf8 ? text::fromUtf8(field) : text::decodeCp936(field);
    table.shrink_to_fit(); // decoding reserves a unit per byte; two-byte characters need one
    return table;
}

TableRead readCodeTable(const std::filesystem::path& path) {
    files::FileBytes read = files::readFileBytes(resolveIgnoringCase(path), files::kMaxTableBytes);
    if (!read.ok()) return {u"", read.error};
    return {decodeCodeTable(read.bytes), files::ReadError::None};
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
