/*
 * Converts between UTF-16 and code page 936 through the double-byte table from cp936_table.inc.
 * The table holds one slot for every lead/trail pair, and 0 marks a pair that is no character. The
 * reverse lookup is built once, on first use, by walking that table. Below 0x80 both forms are the
 * same unit, and 0x80 alone is the euro sign. Encoding writes "?" for any character with no form.
 */
#include "Cp936.h"

#include <array>

namespace kelvo::text {
namespace {

#include "cp936_table.inc"

constexpr int kLeadFirst = 0x81;
constexpr int kLeadLast = 0xFE;
constexpr int kTrailFirst = 0x40;
constexpr int kTrailLast = 0xFE;
constexpr int kTrailCount = kTrailLast - kTrailFirst + 1;
constexpr char16_t kEuro = 0x20AC; // the one-byte 0x80 of code page 936

char16_t decodePair(unsigned char lead, unsigned char trail) {
    if (lead < kLeadFirst || lead > kLeadLast || trail < kTrailFirst || trail > kTrailLast)
        return 0;
    // The row is the lead byte and the column is the trail byte, with 191 trails per lead. Lead
    // 0x81 with trail 0x40 is slot 0, and lead 0x82 with trail 0x40 is slot 191.
    return kDoubleByteTable[(lead - kLeadFirst) * kTrailCount + (trail - kTrailFirst)];
}

// The inverse of the decoding table; the first byte pair of a character wins.
const std::array<std::uint16_t, 65536>& encodeTable() {
    // A function-local static, so the 65536-entry table is filled once, on first call. Every
    // UTF-16 unit indexes it directly.
    static const auto table = [] {
        std::array<std::uint16_t, 65536> t{};
        for (int c = 0; c < 0x80; ++c)
            t[c] = static_cast<std::uint16_t>(c);
        t[0] = 0; // NUL has a form, but 0 is the "none" marker; handled in cp936Code
        t[kEuro] = 0x80;
        // Pairs are walked with ascending lead and then ascending trail. The `t[u] == 0` test
        // keeps the first pair met, and it also keeps the euro entry set above.
        for (int lead = kLeadFirst; lead <= kLeadLast; ++lead) {
            for (int trail = kTrailFirst; trail <= kTrailLast; ++trail) {
                char16_t u =
                    decodePair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
                if (u != 0 && t[u] == 0) t[u] = static_cast<std::uint16_t>((lead << 8) | trail);
            }
        }
        return t;
    }();
    return table;
}

} // namespace

std::uint16_t cp936Code(char16_t c) {
    if (c < 0x80) return c;
    return encodeTable()[c];
}

bool isDoubleByte(char16_t c) {
    return cp936Code(c) > 0xFF;
}

std::int16_t ansiValue(char16_t c) {
    // A two-byte code has a lead byte of at least 0x81, so bit 15 is set and the value turns
    // negative: 0xB0A1 becomes -20319.
    if (c < 0x80) return static_cast<std::int16_t>(c);
    std::uint16_t code = cp936Code(c);
    if (code == 0) return '?';
    return static_cast<std::int16_t>(code);
}

char16_t charFromAnsi(int code) {
    if (code >= 0 && code < 0x80) return static_cast<char16_t>(code);
    if (code == 0x80) return kEuro;
    return 0xFFFF;
}

std::u16string decodeCp936(std::string_view bytes) {
    std::u16string out;
    // Each character takes at least one byte, so the output never has more units than the input
    // has bytes.
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        unsigned char b = *p;
        if (b < 0x80) {
            out.push_back(b);
            ++p;
        } else if (b == 0x80) {
            out.push_back(kEuro);
            ++p;
        } else if (p + 1 < end && decodePair(b, p[1]) != 0) {
            out.push_back(decodePair(b, p[1]));
            p += 2;
        } else {
            out.push_back(u'?');
            ++p;
        }
    }
    return out;
}

bool isValidCp936(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Accepts 0x80 as a lone byte, matching how decodeCp936 reads the euro sign.
        if (*p <= 0x80) {
            ++p;
        } else if (p + 1 < end && decodePair(*p, p[1]) != 0) {
            p += 2;
        } else {
            return false;
        }
    }
    return true;
}

std::string encodeCp936(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char16_t c : text) {
        // NUL is written directly because cp936Code returns 0 for it, and 0 means "no form".
        if (c == 0) {
            out.push_back('\0');
            continue;
        }
        std::uint16_t code = cp936Code(c);
        if (code == 0) {
            out.push_back('?');
        } else if (code > 0xFF) {
            out.push_back(static_cast<char>(code >> 8));
            out.push_back(static_cast<char>(code & 0xFF));
        } else {
            out.push_back(static_cast<char>(code));
        }
    }
    return out;
}

} // namespace kelvo::text
