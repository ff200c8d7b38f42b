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

} // namespace

double leadingNumber(std::u16string_view text) {
    double value = 0;
    scanNumber(text, value);
    return value;
}

int wholeNumber(std::u16string_view text) {
    double v = std::nearbyint(leadingNumber(text)); // default rounding: halves to even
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
    if (isNumber(text)) return leadingNumber(text) != 0;
    return std::nullopt;
}

} // namespace kelvo::profile
