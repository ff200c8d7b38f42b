#pragma once
// The learner's preferences: what the settings store holds between runs, with the
// defaults of a first run.

#include <array>
#include <cstdint>
#include <string>

namespace kelvo::settings {

// Colours are 32-bit: 0x00BBGGRR for an RGB colour, or the high bit set and a
// system colour's index in the low byte.
using ColorValue = std::int32_t;
constexpr ColorValue kButtonFace = static_cast<ColorValue>(0x8000000F);
constexpr ColorValue k3DHighlight = static_cast<ColorValue>(0x80000014);
constexpr ColorValue kSelectionHighlight = static_cast<ColorValue>(0x8000000D);
constexpr ColorValue kRed = 255;
constexpr ColorValue kWhite = 0x00FFFFFF;

struct FontStyle {
    bool Bold = true;
    bool Italic = false;
    std::u16string Name = u"宋体";
    std::int32_t Size = 26;
    bool Strike = false;
    bool Under = false;
    ColorValue Color = 0;
};

enum FontStyleIndex { ModelText = 0, CorrectText = 1, WrongText = 2 };
enum ErrOption { ErrBeep = 0, ErrHelp = 1, ErrDelete = 2, ErrEsay = 3, NoEye = 4 };
enum BackColorIndex { WindowBack = 0, ModelBack = 1, InputBack = 2, ProgressBack = 3 };

// The look shown (Looks.h): what the colours the learner left at their defaults become.
enum class Look : std::int8_t { Light, Dark, HighContrast };

// The in-memory settings shared by the program.
struct SharedSettings {
    std::array<FontStyle, 3> FontStyles{
        FontStyle{},
        FontStyle{true, false, u"宋体", 26, false, false, kSelectionHighlight},
        FontStyle{true, false, u"宋体", 26, false, false, kRed},
    };
    std::array<bool, 5> ErrOptions{false, true, true, false, false};
    std::array<ColorValue, 4> BackColors{kButtonFace, k3DHighlight, k3DHighlight, kWhite};
    // 编码提示: the model text marks the shortest way through it.
    bool CodeMarks = false;
    // 音节提示: a drill's item is shown with its note (its syllable) in the big display.
    bool ItemNotes = true;
    // 分段: an article is typed in sections of this many characters; 0, whole.
    std::int32_t SectionLength = 500;
    // The look shown now; not stored (the learner's choice is StoredSettings::Look).
    Look look = Look::Light;
};

// Everything the store holds, as read at start.
struct StoredSettings {
    bool WinMnuShow0 = true;
    bool WinMnuShow1 = true;
    bool WinMnuShow2 = false;
    float WinHeight = 6930;
    float WinWidth = 10395;
    std::int16_t WinWindowState = 0; // 0 normal, 1 minimised, 2 maximised
    std::int32_t IMEFileIndex = 0;
    // The chosen method's definition file name; preferred over the index, which moves
    // when methods are added or removed.
    std::string IMEFileName;
    ColorValue ShpHelpBColor = 255;
    std::int32_t CodeNum = 1000;
    std::int32_t WordNum = 1000;
    bool ChinesePunct = true; // the internal input method types Chinese punctuation
    bool FingerZones = false; // 手指分区: the keyboard tints its keys by finger
    std::int32_t LookChosen =
        0; // 外观 (stored as Look): 0 follows the desktop, 1 light, 2 dark, 3 high contrast
    SharedSettings shared;
};

// What the program writes back at exit.
struct SavedSettings {
    bool windowNormal = true; // the size is written only for a normal window
    float WinHeight = 6930;
    float WinWidth = 10395;
    std::int16_t WinWindowState = 0;
    bool WinMnuShow1 = true;
    bool WinMnuShow2 = false;
    ColorValue ShpHelpBColor = 255;
    ColorValue LblHelpNFColor = 0;
    std::int32_t CodeNum = 1000;
    std::int32_t WordNum = 1000;
    std::int32_t IMEFileIndex = 0;
    std::string IMEFileName; // written when there is one
    bool ChinesePunct = true;
    bool FingerZones = false;
    std::int32_t LookChosen = 0;
    SharedSettings shared;
};

// What a value read from the store is held to: a damaged or hand-edited file cannot
// make text invisible or lists endless. Small counts stay as they are.
constexpr std::int32_t kMinFontSize = 6, kMaxFontSize = 200;
constexpr std::int32_t kMinCount = 1, kMaxCount = 10000;
constexpr std::int32_t kMaxSectionLength = 10000;
// The looks a stored Look may name; anything else follows the desktop.
constexpr std::int32_t kFirstLook = 0, kLastLook = 3;

} // namespace kelvo::settings
