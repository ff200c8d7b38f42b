#pragma once
// A zip archive whose entries are stored as they are (no compression): what an .xlsx
// workbook needs, without a compression library.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::files {

struct ZipEntry {
    std::string name; // a path inside the archive, "/" between folders
    std::string bytes;
};

std::string storedZip(const std::vector<ZipEntry>& entries);

// The CRC-32 of zip (and PNG): polynomial 0xEDB88320.
std::uint32_t crc32(std::string_view bytes);

} // namespace kelvo::files
