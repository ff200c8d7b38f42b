#pragma once
// Reader of private-profile (".ini") files with the Windows reader's semantics:
// sections and keys without regard to letter case, blanks around values dropped,
// the default for an absent key, and values cut to what a 189-byte buffer holds.

#include "core/files/FileBytes.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kelvo::profile {

class ProfileFile {
public:
    // The longest value in bytes of code page 936; a longer value is cut to whole
    // characters within it, so a cut never leaves half a two-byte character.
    static constexpr std::size_t kMaxValueBytes = 188;

    ProfileFile() = default;
    // A missing or unreadable file, or one that is no regular file of at most 4 MiB,
    // reads as an empty one: every key yields its default. `error` tells why.
    static ProfileFile load(const std::filesystem::path& path, files::ReadError* error = nullptr);
    // The file's bytes, in code page 936, or in UTF-8 when they are (see text/Encoding.h).
    static ProfileFile parse(std::string_view raw);

    // The value of `key` in `section`, or `fallback` when the key is absent, decoded
    // from code page 936, cut to kMaxValueBytes and trimmed of blanks.
    std::u16string readString(std::u16string_view section, std::u16string_view key,
                              std::u16string_view fallback) const;

    bool hasKey(std::u16string_view section, std::u16string_view key) const;

private:
    // Keys folded to lower case; values are raw bytes in code page 936, blanks and
    // enclosing quotes removed. The first of two sections or keys of one name counts.
    using Section = std::unordered_map<std::u16string, std::string>;
    const std::string* find(std::u16string_view section, std::u16string_view key) const;

    std::unordered_map<std::u16string, Section> sections_;
};

// Cuts code page 936 bytes to at most `maxBytes`, never inside a two-byte character.
std::string_view cutToWholeCharacters(std::string_view bytes, std::size_t maxBytes);

} // namespace kelvo::profile
