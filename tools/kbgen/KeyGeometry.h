#pragma once
// The key geometry of a keyboard picture, read from its text (data/KeyBoard/us104.txt
// describes the format), and the labels some layouts draw on their keys.

#include <QRect>
#include <map>
#include <string>
#include <vector>

namespace kelvo::kbgen {

// Pixels of one key unit, and of the margin around the keys.
constexpr int kUnit = 40;
constexpr int kMargin = 6;
// The picture's background, 0x00BBGGRR as layout files give colours.
constexpr unsigned kBackColor = 0xDCDCDC;

struct Key {
    std::string legend;                         // "A", "!/1" (shifted over plain), "Caps_Lock"
    double x = 0, y = 0, width = 1, height = 1; // key units
    int vk = 0;                                 // 0: drawn without marks
};

std::vector<Key> parseGeometry(const std::string& text, std::string& error);
// The key's box on the picture, in pixels.
QRect keyBox(const Key& key);
// Pixels as twips, at the 96 dots per inch the pictures are drawn for.
inline int twips(int pixels) {
    return pixels * 15;
}

struct KeyLabels {
    enum Kind { None, Roots, Strokes, Finals } kind = None;
    // The letter key's labels: roots with the key name first, a stroke and its name, or a
    // 双拼 key's initial ("" for none) and its finals.
    std::map<char, std::vector<std::string>> byKey;
};
KeyLabels parseKeyLabels(const std::string& text, KeyLabels::Kind kind);

} // namespace kelvo::kbgen
