/*
 * Reads a keyboard's geometry from text into Keys measured in key units, turns a Key into its
 * pixel box on the picture, and reads the per-letter label files. parseGeometry walks rows of the
 * form "TOP: token | token ...", moving x along each row as keys, gaps and absolute positions are
 * read. keyBox rounds each edge separately, so adjacent keys share a pixel border. parseKeyLabels
 * reads tab-separated lines into a map from letter to labels, with a layout that depends on the
 * kind.
 */
#include "KeyGeometry.h"

#include <cmath>
#include <sstream>

namespace kelvo::kbgen {
namespace {

// Strips only spaces, tabs and carriage returns. A line made only of these becomes empty.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Pieces are kept even when they are empty. "a | b" split by " | " gives "a" and "b", a string
// with no separator gives itself, and an empty string gives one empty piece.
std::vector<std::string> split(const std::string& s, const std::string& by) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at; (at = s.find(by, from)) != std::string::npos; from = at + by.size())
        out.push_back(s.substr(from, at - from));
    out.push_back(s.substr(from));
    return out;
}

} // namespace

// On a malformed row, error is set and an empty vector is returned, so callers test error rather
// than emptiness. Numeric fields go through std::stod and std::stoi, which throw on text that is
// not a number.
std::vector<Key> parseGeometry(const std::string& text, std::string& error) {
    std::vector<Key> keys;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            error = "line " + std::to_string(number) + ": a row starts with its top and a colon";
            return {};
        }
        const double top = std::stod(line.substr(0, colon));
        double x = 0;
        for (std::string token : split(line.substr(colon + 1), " | ")) {
            token = trim(token);
            if (token.empty()) continue;
            std::istringstream fields(token);
            std::string legend, size, vk;
            fields >> legend >> size;
            // "gap N" moves x on by N, and "at N" sets x to N from the row's start. After keys
            // totalling 13 units, "gap 0.5" gives 13.5 and "at 15" gives 15.
            if (legend == "gap" || legend == "at") {
                x = (legend == "gap" ? x : 0) + std::stod(size);
                continue;
            }
            fields >> vk;
            // A key needs all three fields. A vk of "-" is allowed and stored as 0.
            if (size.empty() || vk.empty()) {
                error = "line " + std::to_string(number) + ": \"" + token +
                        "\" is no key (LEGEND WIDTH[xHEIGHT] VK)";
                return {};
            }
            Key key;
            key.legend = legend;
            key.x = x;
            key.y = top;
            // "1.5" gives width 1.5 with the default height 1, and "1.25x2" gives width 1.25 and
            // height 2. Without an x, substr(0, npos) takes the whole field.
            const auto times = size.find('x');
            key.width = std::stod(size.substr(0, times));
            if (times != std::string::npos) key.height = std::stod(size.substr(times + 1));
            key.vk = vk == "-" ? 0 : std::stoi(vk);
            keys.push_back(key);
            x += key.width;
        }
    }
    return keys;
}

// Each edge is rounded on its own, so neighbours meet exactly. A key at x 1.5 with width 1 spans
// px 60 to 100, and the next key at 2.5 starts at 100, leaving neither a gap nor an overlap.
QRect keyBox(const Key& key) {
    auto px = [](double units) { return static_cast<int>(std::lround(units * kUnit)); };
    return QRect(kMargin + px(key.x), kMargin + px(key.y), px(key.x + key.width) - px(key.x),
                 px(key.y + key.height) - px(key.y));
}

KeyLabels parseKeyLabels(const std::string& text, KeyLabels::Kind kind) {
    KeyLabels labels;
    labels.kind = kind;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Lines are not trimmed, so a '#' after leading spaces does not mark a comment.
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> fields = split(line, "\t");
        // A 双拼 key may move an initial there and no final.
        const std::size_t least = kind == KeyLabels::Finals ? 2 : 3;
        // The key field must be one byte, so a multibyte UTF-8 character in it skips the line.
        if (fields.size() < least || fields[0].size() != 1) continue;
        // If a letter appears twice, Strokes and Finals replace its labels, while Roots appends
        // the second line's roots to the first's.
        std::vector<std::string>& out = labels.byKey[fields[0][0]];
        if (kind == KeyLabels::Strokes) {
            // Field 1 is the stroke's name and field 2 its glyph; the glyph is stored first.
            out = {trim(fields[2]), trim(fields[1])}; // the glyph, then its name
        } else if (kind == KeyLabels::Finals) {
            const std::string initial = trim(fields[1]);
            // "-" stands for no initial and is stored as an empty string. The finals come from a
            // third field when there is one.
            out = {initial == "-" ? std::string() : initial};
            std::istringstream finals(fields.size() > 2 ? fields[2] : std::string());
            for (std::string final; finals >> final;)
                out.push_back(final);
        } else {
            // Only field 2 is read, split at whitespace. Its first root is the one drawn as the
            // key name.
            std::istringstream roots(fields[2]);
            for (std::string root; roots >> root;)
                out.push_back(root);
        }
    }
    return labels;
}

} // namespace kelvo::kbgen
