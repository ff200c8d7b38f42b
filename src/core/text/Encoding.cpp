#include "Encoding.h"

#include "Cp936.h"
#include "Utf.h"

#include <algorithm>

namespace kelvo::text {
namespace {
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
}

bool isValidUtf8(std::string_view bytes, int& longest) {
    longest = bytes.empty() ? 0 : 1;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t least = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1F;
            least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
            least = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        longest = std::max(longest, extra + 1);
        p += extra + 1;
    }
    return true;
}

Detected detectEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom)) return {Encoding::Utf8, kUtf8Bom.size()};
    int longest = 0;
    if (!isValidUtf8(bytes, longest) || longest < 2) return {};
    if (longest == 2 && isValidCp936(bytes)) return {};
    return {Encoding::Utf8, 0};
}

std::u16string decodeDetected(std::string_view bytes) {
    const Detected d = detectEncoding(bytes);
    bytes.remove_prefix(d.bomLength);
    return d.encoding == Encoding::Utf8 ? fromUtf8(bytes) : decodeCp936(bytes);
}

std::string toCp936Bytes(std::string_view bytes) {
    const Detected d = detectEncoding(bytes);
    if (d.encoding == Encoding::Cp936) return std::string(bytes);
    bytes.remove_prefix(d.bomLength);
    return encodeCp936(fromUtf8(bytes));
}

} // namespace kelvo::text
