#pragma once
// Small text helpers shared by the importer's readers.

#include <string_view>

namespace kelvo::mkime {

// Without blanks (spaces, tabs) around it, and without a carriage return at its end.
inline std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace kelvo::mkime
