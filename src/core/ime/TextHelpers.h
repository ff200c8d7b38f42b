#pragma once
// Small text helpers of the engine, with the definitions its algorithms rely on.

#include <string>
#include <string_view>

namespace kelvo::ime {

// Appends a number in decimal.
inline void appendNumber(std::u16string& out, int n) {
    if (n >= 0 && n < 10) { // candidate numbers always are
        out.push_back(static_cast<char16_t>(u'0' + n));
        return;
    }
    for (char c : std::to_string(n))
        out.push_back(static_cast<char16_t>(c));
}

// Mid(s, start, length) with positions from 1; what lies outside s is left out.
inline std::u16string_view mid(std::u16string_view s, long long start, long long length) {
    if (start < 1 || length <= 0 || start > static_cast<long long>(s.size())) return {};
    return s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length));
}

// Drops leading and trailing spaces.
inline void trimSpaces(std::u16string_view& s) {
    while (!s.empty() && s.front() == u' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == u' ')
        s.remove_suffix(1);
}

} // namespace kelvo::ime
