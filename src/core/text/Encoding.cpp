/*
 * Decides how to decode bytes that come from outside. A byte-order mark is checked first, then
 * UTF-8 validity together with the longest sequence length, then code page 936, then GB18030
 * through iconv. detectEncoding depends on the `longest` that isValidUtf8 reports, and
 * decodeDetected, toCp936Bytes and decodeArticle build on it. Text is also encoded to GB18030
 * through iconv, and characters code page 936 holds are encoded by hand. A last helper trims
 * trailing white space from a view.
 */
#include "Encoding.h"

#include "Cp936.h"
#include "Utf.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace kelvo::text {
namespace {
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
}

bool isValidUtf8(std::string_view bytes, int& longest) {
    // An empty input reports 0, and ASCII alone reports 1. Each multi-byte sequence raises the
    // value to its own length.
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
        // The lead bytes C0 and C1 are refused here because they could only start overlong forms.
        // Overlong three- and four-byte forms are caught by `least` below.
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
        // The sequence needs `extra` bytes after the lead, so fewer than `extra + 1` remaining
        // bytes is a cut sequence.
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // For example, C3 A9 gives 0x03 << 6 | 0x29 = 0xE9, which is at least 0x80 and so valid.
        // ED A0 80 gives 0xD800, a surrogate, and is refused.
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        longest = std::max(longest, extra + 1);
        p += extra + 1;
    }
    return true;
}

Detected detectEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom)) return {Encoding::Utf8, kUtf8Bom.size()};
    int longest = 0;
    // Invalid UTF-8 and pure ASCII both fall to the default, code page 936 with no mark, since
    // ASCII bytes read the same either way.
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
    // Code page 936 input comes back unchanged. Otherwise the UTF-8 is decoded, without its mark,
    // and re-encoded, with "?" for anything code page 936 lacks.
    if (d.encoding == Encoding::Cp936) return std::string(bytes);
    bytes.remove_prefix(d.bomLength);
    return encodeCp936(fromUtf8(bytes));
}

namespace {

std::u16string decodeUtf16(std::string_view bytes, bool littleEndian) {
    std::u16string out;
    out.reserve(bytes.size() / 2);
    // Units are copied as they are, so surrogates, lone or paired, pass through unchecked.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        out.push_back(static_cast<char16_t>(littleEndian ? a | (b << 8) : (a << 8) | b));
    }
    if (bytes.size() % 2) out.push_back(u'\uFFFD'); // half a unit at the end
    return out;
}

// GB18030 through the C library; what it cannot convert becomes "?".
std::u16string decodeGb18030(std::string_view bytes) {
    iconv_t cd = iconv_open("UTF-16LE", "GB18030");
    // iconv_open's failure value is (iconv_t)-1.
    if (cd == reinterpret_cast<iconv_t>(-1)) // NOLINT(performance-no-int-to-ptr)
        return decodeCp936(bytes);
    // Four output bytes for every input byte, plus slack, so the output room cannot run out.
    std::string out(bytes.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &to, &toLeft) != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) break; // cannot happen: four bytes out for every byte in
        // An invalid or cut sequence: one "?" for its first byte, then go on.
        ++in;
        --inLeft;
        if (toLeft >= 2) {
            *to++ = '?';
            *to++ = '\0';
            toLeft -= 2;
        }
    }
    iconv_close(cd);
    // `toLeft` is the unused tail of the buffer, so this keeps only the bytes written.
    out.resize(out.size() - toLeft);
    return decodeUtf16(out, true);
}

void normaliseLineBreaks(std::u16string& text) {
    // The write index never passes the read index, so rewriting in place is sound. "a\r\nb\rc"
    // becomes "a\nb\nc".
    std::size_t w = 0;
    for (std::size_t r = 0; r < text.size(); ++r) {
        if (text[r] == u'\r') {
            text[w++] = u'\n';
            if (r + 1 < text.size() && text[r + 1] == u'\n') ++r;
        } else {
            text[w++] = text[r];
        }
    }
    text.resize(w);
}

} // namespace

DecodedText decodeArticle(std::string_view bytes) {
    DecodedText out;
    // UTF-16 marks are tested first. FF and FE can never appear in valid UTF-8, so without this
    // test such a file would be decoded as code page 936 or GB18030.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        const bool little = bytes[0] == '\xFF';
        out.encoding = little ? Encoding::Utf16Le : Encoding::Utf16Be;
        out.text = decodeUtf16(bytes.substr(2), little);
    } else if (const Detected d = detectEncoding(bytes); d.encoding == Encoding::Utf8) {
        out.encoding = Encoding::Utf8;
        out.text = fromUtf8(bytes.substr(d.bomLength));
    } else if (isValidCp936(bytes)) {
        // The encoding field keeps its default, Cp936.
        out.text = decodeCp936(bytes);
    } else {
        out.encoding = Encoding::Gb18030;
        out.text = decodeGb18030(bytes);
    }
    normaliseLineBreaks(out.text);
    return out;
}

namespace {

// One code point in GB18030 through the C library; "?" when it has no form.
void appendGb18030(iconv_t cd, char32_t cp, std::string& out) {
    // A code point above the BMP becomes two surrogates (4 input bytes), and any other becomes one
    // unit (2 bytes). U+20000 gives 0x10000 >> 10 = 0x40, so D840, and 0x10000 & 0x3FF = 0, so
    // DC00.
    char16_t units[2];
    std::size_t inLeft = 2;
    if (cp >= 0x10000) {
        units[0] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        units[1] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        inLeft = 4;
    } else {
        units[0] = static_cast<char16_t>(cp);
    }
    char bytes[8];
    char* in = reinterpret_cast<char*>(units);
    char* to = bytes;
    std::size_t toLeft = sizeof bytes;
    // Calling with all null arguments resets the converter's state. Each code point is then
    // converted on its own, unaffected by the previous one or by a failure.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in, &inLeft, &to, &toLeft) == static_cast<std::size_t>(-1))
        out.push_back('?');
    else
        out.append(bytes, sizeof bytes - toLeft);
}

} // namespace

std::string encodeGb18030(std::u16string_view text) {
    iconv_t cd = iconv_open("GB18030", "UTF-16LE");
    // iconv_open's failure value is (iconv_t)-1.
    if (cd == reinterpret_cast<iconv_t>(-1)) // NOLINT(performance-no-int-to-ptr)
        return encodeCp936(text);
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // NUL and every character that has a code page 936 form go through encodeCp936 one unit at
        // a time. Their bytes are therefore identical to what encodeCp936 writes for the whole
        // text.
        if (c == 0 || cp936Code(c) != 0) {
            out += encodeCp936(text.substr(i, 1));
            continue;
        }
        const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() &&
                          text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (pair) {
            // For example, D840 DC00 gives 0x10000 + (0x40 << 10) + 0 = 0x20000. The low unit is
            // consumed here as well.
            appendGb18030(cd, 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00), out);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            out.push_back('?'); // half a pair
        } else {
            appendGb18030(cd, c, out);
        }
    }
    iconv_close(cd);
    return out;
}

std::u16string_view withoutTrailingSpace(std::u16string_view text) {
    // The result is a view into the caller's text, which must outlive it. Text made only of these
    // characters comes back empty.
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' ' ||
                             text.back() == u'\t' || text.back() == u'\u3000'))
        text.remove_suffix(1);
    return text;
}

} // namespace kelvo::text
