/*
 * Reads profile value text as numbers and truth values. scanNumber is the shared decimal scanner:
 * it copies sign, digits, point and exponent into an ASCII string for strtod and reports how many
 * units it used. isNumber checks that count against the whole text, while leadingNumber and
 * wholeNumber ignore what follows. scanHex reads the digits after "&H" for strictInteger and
 * leadingInteger.
 */
#include "ValueReading.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace kelvo::profile {
namespace {

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Parses a number at the start of `text`; returns the count of units consumed
// (0 when there is no number) and the value through `value`.
std::size_t scanNumber(std::u16string_view text, double& value) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    std::string ascii;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ascii.push_back(static_cast<char>(text[i++]));
    // Digits on either side of the point count, so ".5" and "5." are numbers but "-" or "." alone
    // are not; "-.5" yields -0.5 with 3 units used.
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ascii.push_back(static_cast<char>(text[i++]));
        ++digits;
    }
    if (i < text.size() && text[i] == u'.') {
        ascii.push_back('.');
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ascii.push_back(static_cast<char>(text[i++]));
            ++digits;
        }
    }
    if (digits == 0) {
        value = 0;
        return 0;
    }
    // An exponent is taken only when a digit follows the e and its sign, so "2e" stops before the
    // e. At most seven characters after the e, sign counted, reach strtod; further digits are
    // consumed without being copied.
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            exponent.push_back(static_cast<char>(text[j++]));
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]) && exponent.size() < 8)
                exponent.push_back(static_cast<char>(text[j++]));
            while (j < text.size() && isDigit(text[j]))
                ++j;
            ascii += exponent;
            i = j;
        }
    }
    value = std::strtod(ascii.c_str(), nullptr);
    return i;
}

std::u16string_view trimmed(std::u16string_view s) {
    while (!s.empty() && (s.front() == u' ' || s.front() == u'\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t'))
        s.remove_suffix(1);
    return s;
}

bool startsWithHex(std::u16string_view s) {
    return s.size() >= 2 && s[0] == u'&' && (s[1] == u'H' || s[1] == u'h');
}

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The hexadecimal digits after "&H", as 32 bits (&HFFFFFFFF is -1); how many were used.
std::size_t scanHex(std::u16string_view s, std::int32_t& value) {
    std::uint64_t v = 0;
    std::size_t i = 2;
    // The loop stops once the value passes 32 bits: "&H1FFFFFFFF" overflows at its ninth digit and
    // yields 0, while leading zeros cost nothing.
    while (i < s.size() && hexDigit(s[i]) >= 0 && v <= 0xFFFFFFFFull) {
        v = v * 16 + static_cast<std::uint64_t>(hexDigit(s[i]));
        ++i;
    }
    // A return of 0 means no digits or overflow, since a success uses at least 3 units; the bits
    // are read as signed, so "&H80000000" is INT32_MIN.
    if (i == 2 || v > 0xFFFFFFFFull) return 0;
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return i;
}

} // namespace

double leadingNumber(std::u16string_view text) {
    double value = 0;
    scanNumber(text, value);
    return value;
}

int wholeNumber(std::u16string_view text) {
    double v = std::nearbyint(leadingNumber(text)); // default rounding: halves to even
    // An overflowing exponent makes strtod return an infinity, which clamps here: "-1e999" gives
    // INT32_MIN.
    if (!(v >= std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<int>(v);
}

bool isNumber(std::u16string_view text) {
    double value = 0;
    std::size_t used = scanNumber(text, value);
    if (used == 0) return false;
    while (used < text.size() && isBlank(text[used]))
        ++used;
    return used == text.size();
}

std::optional<bool> truthValue(std::u16string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    std::u16string folded(text);
    for (char16_t& c : folded)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if (folded == u"true") return true;
    if (folded == u"false") return false;
    // "0.0" is false, "2" true and "yes" nothing; isNumber allows the blanks on both sides itself.
    if (isNumber(text)) return leadingNumber(text) != 0;
    return std::nullopt;
}

std::optional<std::int32_t> strictInteger(std::u16string_view text) {
    const std::u16string_view s = trimmed(text);
    if (s.empty()) return std::nullopt;
    if (startsWithHex(s)) {
        std::int32_t value = 0;
        // The digits must reach the end: "&H" alone or "&H1G" gives nothing.
        if (scanHex(s, value) != s.size()) return std::nullopt;
        return value;
    }
    if (!isNumber(s)) return std::nullopt;
    const double v = std::nearbyint(leadingNumber(s)); // halves to even
    // Unlike wholeNumber, a value outside 32 bits gives nothing instead of being clamped.
    if (!(v >= std::numeric_limits<std::int32_t>::min() &&
          v <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::int32_t leadingInteger(std::u16string_view text) {
    const std::u16string_view s = trimmed(text);
    if (startsWithHex(s)) {
        std::int32_t value = 0;
        // Trailing text is ignored here: "&H10zz" gives 16 and "12px" gives 12, while "&Hzz" gives
        // 0.
        return scanHex(s, value) ? value : 0;
    }
    return wholeNumber(s);
}

} // namespace kelvo::profile
