#include "StoredZip.h"

#include <array>
#include <cstdint>

namespace kelvo::files {
namespace {

constexpr std::uint32_t kLocalHeader = 0x04034B50;
constexpr std::uint32_t kCentralHeader = 0x02014B50;
constexpr std::uint32_t kEndOfCentral = 0x06054B50;
constexpr std::uint16_t kVersion = 20;                      // 2.0: what a stored entry needs
constexpr std::uint16_t kUtf8Names = 0x0800;                // general purpose flag: names in UTF-8
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1; // 1980-01-01

void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// The fields local and central headers share, from "version needed" to the name length.
void putCommon(std::string& out, const ZipEntry& e, std::uint32_t crc) {
    put16(out, kVersion);
    put16(out, kUtf8Names);
    put16(out, 0); // stored
    put16(out, 0); // time 00:00
    put16(out, kDosDate);
    put32(out, crc);
    put32(out, static_cast<std::uint32_t>(e.bytes.size())); // compressed
    put32(out, static_cast<std::uint32_t>(e.bytes.size())); // uncompressed
    put16(out, static_cast<std::uint16_t>(e.name.size()));
}

} // namespace

std::uint32_t crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (char b : bytes)
        c = table[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string storedZip(const std::vector<ZipEntry>& entries) {
    std::string out, central;
    for (const ZipEntry& e : entries) {
        const std::uint32_t crc = crc32(e.bytes);
        const auto offset = static_cast<std::uint32_t>(out.size());
        put32(out, kLocalHeader);
        putCommon(out, e, crc);
        put16(out, 0); // extra field length
        out += e.name;
        out += e.bytes;

        put32(central, kCentralHeader);
        put16(central, kVersion); // made by
        putCommon(central, e, crc);
        put16(central, 0); // extra field length
        put16(central, 0); // comment length
        put16(central, 0); // disk number
        put16(central, 0); // internal attributes
        put32(central, 0); // external attributes
        put32(central, offset);
        central += e.name;
    }
    const auto centralOffset = static_cast<std::uint32_t>(out.size());
    out += central;
    put32(out, kEndOfCentral);
    put16(out, 0); // this disk
    put16(out, 0); // the disk the directory starts on
    put16(out, static_cast<std::uint16_t>(entries.size()));
    put16(out, static_cast<std::uint16_t>(entries.size()));
    put32(out, static_cast<std::uint32_t>(central.size()));
    put32(out, centralOffset);
    put16(out, 0); // comment length
    return out;
}

} // namespace kelvo::files
