/*
 * Turns private-profile text into sections that map folded key names to raw code page 936 value
 * bytes. load reads the file and hands its bytes to parse, which converts them to code page 936
 * once and reads them line by line, adding each key to the section opened last. readString finds a
 * value through find, which folds and trims the asked names like the stored ones. finishValue then
 * cuts, decodes and trims it, and a fallback is encoded first so it is cut and trimmed the same
 * way.
 */
#include "ProfileFile.h"

#include "core/text/Cp936.h"
#include "core/text/Encoding.h"

namespace kelvo::profile {
namespace {

std::u16string foldCase(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::u16string_view trimSpaces(std::u16string_view s) {
    while (!s.empty() && s.front() == u' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == u' ')
        s.remove_suffix(1);
    return s;
}

// Like the Windows reader, a value written in matching quotes is taken without them.
std::string_view unquote(std::string_view v) {
    // Both ends must hold the same quote, so a lone quote or 'x" stays whole.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Cutting before decoding makes the limit count code page 936 bytes: 100 two-byte characters (200
// bytes) keep 94 of them.
std::u16string finishValue(std::string_view bytes) {
    std::u16string decoded =
        text::decodeCp936(cutToWholeCharacters(bytes, ProfileFile::kMaxValueBytes));
    return std::u16string(trimSpaces(decoded));
}

} // namespace

// A lead byte 0x81 to 0xFE followed by a byte of 0x40 or more is one character; with a limit of
// 188 and such a pair at bytes 187 and 188, the result stops at 187.
std::string_view cutToWholeCharacters(std::string_view bytes, std::size_t maxBytes) {
    if (bytes.size() <= maxBytes) return bytes;
    std::size_t i = 0;
    while (i < maxBytes) {
        auto b = static_cast<unsigned char>(bytes[i]);
        bool pair = b >= 0x81 && b <= 0xFE && i + 1 < bytes.size() &&
                    static_cast<unsigned char>(bytes[i + 1]) >= 0x40;
        std::size_t width = pair ? 2 : 1;
        if (i + width > maxBytes) break;
        i += width;
    }
    return bytes.substr(0, i);
}

ProfileFile ProfileFile::load(const std::filesystem::path& path, files::ReadError* error) {
    files::FileBytes read = files::readFileBytes(path, files::kMaxDefinitionBytes);
    if (error) *error = read.error;
    if (!read.ok()) return {};
    return parse(read.bytes);
}

ProfileFile ProfileFile::parse(std::string_view raw) {
    const std::string converted = text::toCp936Bytes(raw);
    const std::string_view bytes = converted;
    ProfileFile file;
    Section* current = nullptr;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // CR and LF each end a line, so a CRLF break leaves an empty line that the blank test
        // below skips.
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = trimBlanks(bytes.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            std::size_t close = line.find(']');
            std::string_view name =
                trimBlanks(line.substr(1, close == line.npos ? line.npos : close - 1));
            // The first of two sections of one name is the one that counts: keys under
            // a repeated header are skipped.
            auto [at, added] =
                file.sections_.try_emplace(foldCase(text::decodeCp936(name)), Section{});
            current = added ? &at->second : nullptr;
            continue;
        }
        // The first '=' splits the line, so a value may itself hold '='; keys before any header or
        // under a repeated one are skipped.
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || !current) continue;
        std::u16string key = foldCase(text::decodeCp936(trimBlanks(line.substr(0, eq))));
        std::string_view value = unquote(trimBlanks(line.substr(eq + 1)));
        // A repeated key keeps its first value; the length cut happens on each read, not here.
        current->try_emplace(std::move(key), value);
    }
    return file;
}

const std::string* ProfileFile::find(std::u16string_view section, std::u16string_view key) const {
    auto sec = sections_.find(foldCase(trimSpaces(section)));
    if (sec == sections_.end()) return nullptr;
    auto entry = sec->second.find(foldCase(trimSpaces(key)));
    return entry == sec->second.end() ? nullptr : &entry->second;
}

bool ProfileFile::hasKey(std::u16string_view section, std::u16string_view key) const {
    return find(section, key) != nullptr;
}

std::u16string ProfileFile::readString(std::u16string_view section, std::u16string_view key,
                                       std::u16string_view fallback) const {
    if (const std::string* v = find(section, key)) return finishValue(*v);
    return finishValue(text::encodeCp936(fallback));
}

} // namespace kelvo::profile
