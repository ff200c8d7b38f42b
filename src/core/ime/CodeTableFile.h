#pragma once
// Reading a code-table file: the table is the file's first field (see FORMAT.md).

#include "core/files/FileBytes.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kelvo::ime {

// The first field of the file's bytes: up to the first comma, carriage return or
// line feed; or, when the first byte is a double quote, up to the closing quote
// (commas and line breaks included), without the quotes.
std::string_view firstField(std::string_view bytes);

struct TableRead {
    std::u16string table;
    files::ReadError error = files::ReadError::None;
};

// The decoded first field of the file (code page 936, or UTF-8 when the file is; see
// text/Encoding.h); empty with the reason when the file cannot be read.
TableRead readCodeTable(const std::filesystem::path& path);
// The same for the file's bytes.
std::u16string decodeCodeTable(std::string_view bytes);

// `path` when it exists; otherwise a file of the same folder whose name differs only
// in letter case (the tables come from a system that ignores letter case).
std::filesystem::path resolveIgnoringCase(const std::filesystem::path& path);

} // namespace kelvo::ime
