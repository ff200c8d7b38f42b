#pragma once
// Keyboard layouts: the layout files of the KeyBoard folder, and reading a layout into
// the records of its keys. Plain data: the pane
// draws it, tests read it. See FORMAT.md.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::profile {
class ProfileFile;
}

namespace kelvo::keyboard {

// Shapes of a key's outlines; a square or circle takes the smaller side of the box
// and is centred in it.
enum Shape {
    Rectangle = 0,
    Square = 1,
    Oval = 2,
    Circle = 3,
    RoundedRectangle = 4,
    RoundedSquare = 5
};

struct KeyRecord {
    std::int32_t BorderWidth = 0; // both outlines, pixels
    std::int32_t Height = 0;      // the key's box, twips
    std::int32_t Width = 0;
    std::int32_t HelpShape = 0;
    std::int32_t DispShape = 0;
    std::int32_t HelpBorderColor = 0; // 0x00BBGGRR
    std::int32_t DispBorderColor = 0;
    std::int32_t LblHelpNFColor = 0;
    std::int32_t Index = 0; // the key's virtual-key code
    std::int32_t Left = 0;  // the box on the picture, twips
    std::int32_t Top = 0;
    // The finger that presses it (see Fingers.h): 0, no finger, when the layout says
    // none or something that is not one.
    std::int32_t Finger = 0;
};

// Where a layout's build stopped.
enum class LayoutFailure {
    None,
    BadValue, // a value that is empty or no number
    NegativeKeyTotal,
    BadIndex,       // 0 (also when absent) or outside 1 to 32767
    DuplicateIndex, // the Index of an earlier key
    BadShape,       // outside 0 to 5 (also the default 125)
    BadSize,        // an outline width, height or width the drawing cannot take
};

struct LayoutRead {
    std::int32_t KeyTotal = 0;
    std::int32_t BackColor = 0;
    std::vector<KeyRecord> keys; // every key whose marks were made, in order
    LayoutFailure failure = LayoutFailure::None;
    std::u16string failedKey; // where it stopped: "KeyLayout" "Index5", ...
    std::u16string failedValue;
    bool complete() const { return failure == LayoutFailure::None; }
};

// The layout-wide values and every key, in the order they are read; stops at the
// first failing step and keeps the keys made before it.
LayoutRead readLayout(const profile::ProfileFile& file);

// The layout's name ("" for a file that is no layout).
std::u16string layoutName(const profile::ProfileFile& file);

// A layout file found in the KeyBoard folder.
struct LayoutFile {
    std::string path;
    std::u16string name;
};
// Every file of the KeyBoard folder (found whatever its letter case) whose name ends
// in ".ini" in any letter case and that names a layout; by file name, letter case
// ignored.
std::vector<LayoutFile> findLayouts(const std::filesystem::path& programFolder);
// Of several folders, merged into one list in name order; a file name already found in
// an earlier folder (letter case ignored) is not read again.
std::vector<LayoutFile> findLayouts(const std::vector<std::filesystem::path>& folders);
// The picture of a layout file: its path with the last three characters "gif".
std::string picturePath(const std::string& layoutPath);

} // namespace kelvo::keyboard
