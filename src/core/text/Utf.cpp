/*
 * Converts between UTF-8 and UTF-16. Malformed UTF-8 input and unpaired surrogates become U+FFFD.
 * It also removes the Unicode controls that reorder text direction, and formats numbers as UTF-16
 * decimal digits, alone or after a key.
 */
#include "Utf.h"

namespace kelvo::text {

std::u16string fromUtf8(std::string_view utf8) {
    std::u16string out;
    // Each UTF-16 unit needs at least one UTF-8 byte, and a surrogate pair comes from four bytes,
    // so the output never exceeds the input size.
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        unsigned char b = *p;
        char32_t cp;
        int extra;
        if (b < 0x80) {
            cp = b;
            extra = 0;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++p;
            continue;
        }
        // A sequence that runs past the end gives one U+FFFD, and decoding stops there.
        if (end - p <= extra) {
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // The smallest code point each length may encode, indexed by `extra`, so overlong forms
        // are refused.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so the bytes after it are examined again as possible
            // leads.
            ++p;
            continue;
        }
        p += extra + 1;
        if (cp >= 0x10000) {
            // U+1F600 gives 0xF600. Its top 0x3D gives D83D, and its low 10 bits, 0x200, give
            // DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view utf16) {
    std::string out;
    // One UTF-16 unit takes at most three UTF-8 bytes, and a surrogate pair takes four bytes from
    // two units.
    out.reserve(utf16.size() * 3);
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // U+4E2D gives E4, then 0x80 | 0x38 = B8, then 0x80 | 0x2D = AD.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

bool isDirectionControl(char16_t c) {
    // U+061C, U+200E and U+200F are the marks. U+202A to U+202E are the embeddings and overrides.
    // U+2066 to U+2069 are the isolates.
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

std::u16string withoutDirectionControls(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (const char16_t c : text)
        if (!isDirectionControl(c)) out += c;
    return out;
}

std::u16string decimal(long long value) {
    const std::string digits = std::to_string(value);
    // std::to_string writes only ASCII digits and "-", so copying each byte as one UTF-16 unit is
    // exact.
    return {digits.begin(), digits.end()};
}

std::u16string numbered(std::u16string_view key, long long n) {
    return std::u16string(key) + decimal(n);
}

} // namespace kelvo::text
