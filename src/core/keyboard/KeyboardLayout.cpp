#include "KeyboardLayout.h"

#include "Fingers.h"
#include "core/files/DataFolders.h"
#include "core/files/FileBytes.h"
#include "core/profile/ProfileFile.h"
#include "core/profile/ValueReading.h"
#include "core/text/Utf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <system_error>

namespace kelvo::keyboard {
namespace {

constexpr int kKeypadZero = 96;
constexpr int kFunctionOne = 112;
// Hint positions are a code's letters: a few; larger numbers are held, not overflowed.
constexpr int kLargestHintPosition = 9999;

// Key indexes of the characters 32 to 126, as the table of the keyboard guide gives them.
constexpr std::array<std::int16_t, 95> kCharKeys = {
    32,                                               // space
    49,  222, 51,  52,  53,  55,  222, 57,  48,       // ! " # $ % & ' ( )
    106, 107, 188, 109, 190, 191,                     // * + , - . /
    96,  97,  98,  99,  100, 101, 102, 103, 104, 105, // 0-9: the numeric keypad
    186, 186, 188, 187, 190, 191, 50,                 // : ; < = > ? @
    65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75, 76, 77,
    78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88, 89, 90, // A-Z
    219, 220, 221, 54,  189, 192,                                 // [ \ ] ^ _ `
    65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75, 76, 77,
    78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88, 89, 90, // a-z
    219, 220, 221, 192,                                           // { | } ~
};

// The defaults the layout-wide values take when absent; 125 is no valid shape, so a
// layout must give its shapes.
constexpr std::int32_t kUnsetDefault = 125;
constexpr std::int32_t kMaxIndex = 32767;

using text::decimal;
using text::numbered;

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
    while (i < s.size() && hexDigit(s[i]) >= 0 && v <= 0xFFFFFFFFull) {
        v = v * 16 + static_cast<std::uint64_t>(hexDigit(s[i]));
        ++i;
    }
    if (i == 2 || v > 0xFFFFFFFFull) return 0;
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return i;
}

class Reader {
public:
    Reader(const profile::ProfileFile& file, LayoutRead& out) : file_(file), out_(out) {}

    // A value read with the strict conversion; false (and the failure recorded) when
    // it is none.
    bool integer(std::u16string_view section, const std::u16string& key, std::int32_t fallback,
                 std::int32_t& into) {
        const std::u16string text = file_.readString(section, key, decimal(fallback));
        if (auto v = strictInteger(text)) {
            into = *v;
            return true;
        }
        return fail(LayoutFailure::BadValue, key, text);
    }
    bool fail(LayoutFailure why, const std::u16string& key, const std::u16string& value = {}) {
        out_.failure = why;
        out_.failedKey = key;
        out_.failedValue = value;
        return false;
    }

private:
    const profile::ProfileFile& file_;
    LayoutRead& out_;
};

bool validShape(std::int32_t shape) {
    return shape >= Rectangle && shape <= RoundedSquare;
}

} // namespace

int CharKeyIndex(int code) {
    if (code < 32 || code > 126) return -1;
    return kCharKeys[static_cast<std::size_t>(code - 32)];
}

int keyOfCodeLetter(char16_t letter) {
    if (letter >= u'0' && letter <= u'9') return letter;
    return letter < 0x80 ? CharKeyIndex(letter) : -1;
}

std::u16string keyName(int index) {
    if ((index >= 'A' && index <= 'Z') || (index >= '0' && index <= '9'))
        return std::u16string(1, static_cast<char16_t>(index));
    if (index >= kKeypadZero && index <= kKeypadZero + 9)
        return u"小键盘 " + decimal(index - kKeypadZero);
    if (index >= kFunctionOne && index <= kFunctionOne + 11)
        return u"F" + decimal(index - kFunctionOne + 1);
    switch (index) {
    case 8: return u"退格";
    case 9: return u"Tab";
    case 12: return u"小键盘 5";
    case 13: return u"回车";
    case 16: return u"Shift";
    case 17: return u"Ctrl";
    case 18: return u"Alt";
    case 19: return u"Pause";
    case 20: return u"大写锁定";
    case 27: return u"Esc";
    case 32: return u"空格";
    case 33: return u"PageUp";
    case 34: return u"PageDown";
    case 35: return u"End";
    case 36: return u"Home";
    case 37: return u"左箭头";
    case 38: return u"上箭头";
    case 39: return u"右箭头";
    case 40: return u"下箭头";
    case 44: return u"PrintScreen";
    case 45: return u"Insert";
    case 46: return u"Delete";
    case 91: return u"左 Windows";
    case 161: return u"右 Shift";
    case 163: return u"右 Ctrl";
    case 165: return u"右 Alt";
    case 92: return u"右 Windows";
    case 93: return u"菜单";
    case 106: return u"小键盘 *";
    case 107: return u"小键盘 +";
    case 109: return u"小键盘 -";
    case 110: return u"小键盘 .";
    case 111: return u"小键盘 /";
    case 144: return u"NumLock";
    case 145: return u"ScrollLock";
    case 186: return u";";
    case 187: return u"=";
    case 188: return u",";
    case 189: return u"-";
    case 190: return u".";
    case 191: return u"/";
    case 192: return u"`";
    case 219: return u"[";
    case 220: return u"\\";
    case 221: return u"]";
    case 222: return u"'";
    default: break;
    }
    return u"键 " + decimal(index);
}

std::optional<std::int32_t> strictInteger(std::u16string_view text) {
    const std::u16string_view s = trimmed(text);
    if (s.empty()) return std::nullopt;
    if (startsWithHex(s)) {
        std::int32_t value = 0;
        if (scanHex(s, value) != s.size()) return std::nullopt;
        return value;
    }
    if (!profile::isNumber(s)) return std::nullopt;
    const double v = std::nearbyint(profile::leadingNumber(s)); // halves to even
    if (!(v >= std::numeric_limits<std::int32_t>::min() &&
          v <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::int32_t leadingInteger(std::u16string_view text) {
    const std::u16string_view s = trimmed(text);
    if (startsWithHex(s)) {
        std::int32_t value = 0;
        return scanHex(s, value) ? value : 0;
    }
    return profile::wholeNumber(s);
}

std::u16string withHintNumber(std::u16string label, int position) {
    label.push_back(u' ');
    label += decimal(position);
    return label;
}

std::vector<int> hintPositions(std::u16string_view label) {
    std::vector<int> positions;
    int value = -1;
    for (const char16_t c : label) {
        if (c >= u'0' && c <= u'9') {
            value = std::min(value < 0 ? 0 : value, kLargestHintPosition) * 10 + (c - u'0');
        } else {
            if (value > 0) positions.push_back(value);
            value = -1;
        }
    }
    if (value > 0) positions.push_back(value);
    return positions;
}

std::vector<int> hintedKeysInOrder(const std::map<int, std::u16string>& labels) {
    std::vector<std::pair<int, int>> byPosition; // position, key
    for (const auto& [key, label] : labels)
        for (const int position : hintPositions(label))
            byPosition.emplace_back(position, key);
    std::sort(byPosition.begin(), byPosition.end());
    std::vector<int> keys;
    keys.reserve(byPosition.size());
    for (const auto& [position, key] : byPosition)
        keys.push_back(key);
    return keys;
}

std::u16string layoutName(const profile::ProfileFile& file) {
    return file.readString(u"DefaultLayout", u"Name", u"");
}

LayoutRead readLayout(const profile::ProfileFile& file) {
    LayoutRead out;
    Reader r(file, out);
    const std::u16string_view general = u"DefaultLayout";
    if (!r.integer(general, u"KeyTotal", 0, out.KeyTotal)) return out;
    out.BackColor = leadingInteger(file.readString(general, u"BackColor", u"0"));
    KeyRecord defaults;
    struct Field {
        const char16_t* key;
        std::int32_t KeyRecord::*field;
        std::int32_t fallback;
    };
    // The layout-wide values, in the order they are read.
    const Field wide[] = {{u"BorderWidth", &KeyRecord::BorderWidth, kUnsetDefault},
                          {u"DispBorderColor", &KeyRecord::DispBorderColor, kUnsetDefault},
                          {u"DispShape", &KeyRecord::DispShape, kUnsetDefault},
                          {u"Height", &KeyRecord::Height, kUnsetDefault},
                          {u"HelpBorderColor", &KeyRecord::HelpBorderColor, kUnsetDefault},
                          {u"HelpShape", &KeyRecord::HelpShape, kUnsetDefault},
                          {u"Width", &KeyRecord::Width, kUnsetDefault},
                          {u"LblHelpNFColor", &KeyRecord::LblHelpNFColor, 0}};
    for (const Field& f : wide)
        if (!r.integer(general, f.key, f.fallback, defaults.*(f.field))) return out;
    if (out.KeyTotal < 0) {
        r.fail(LayoutFailure::NegativeKeyTotal, u"KeyTotal", decimal(out.KeyTotal));
        return out;
    }
    // Each key's values, in the order they are read; the first eight default to the
    // layout-wide value, the place to 0.
    const Field perKey[] = {{u"BorderWidth", &KeyRecord::BorderWidth, 0},
                            {u"Height", &KeyRecord::Height, 0},
                            {u"Width", &KeyRecord::Width, 0},
                            {u"LblHelpNFColor", &KeyRecord::LblHelpNFColor, 0},
                            {u"HelpBorderColor", &KeyRecord::HelpBorderColor, 0},
                            {u"HelpShape", &KeyRecord::HelpShape, 0},
                            {u"DispBorderColor", &KeyRecord::DispBorderColor, 0},
                            {u"DispShape", &KeyRecord::DispShape, 0},
                            {u"Index", &KeyRecord::Index, 0},
                            {u"Left", &KeyRecord::Left, 0},
                            {u"Top", &KeyRecord::Top, 0}};
    const std::u16string_view keys = u"KeyLayout";
    std::set<std::int32_t> indexes;
    for (std::int32_t n = 0; n <= out.KeyTotal; ++n) {
        KeyRecord key;
        for (const Field& f : perKey) {
            const bool layoutWide = f.field != &KeyRecord::Index && f.field != &KeyRecord::Left &&
                                    f.field != &KeyRecord::Top;
            const std::int32_t fallback = layoutWide ? defaults.*(f.field) : 0;
            if (!r.integer(keys, numbered(f.key, n), fallback, key.*(f.field))) return out;
        }
        // Making the key's marks: its index must be a new one of 1 to 32767.
        if (key.Index < 1 || key.Index > kMaxIndex) {
            r.fail(LayoutFailure::BadIndex, numbered(u"Index", n), decimal(key.Index));
            return out;
        }
        if (!indexes.insert(key.Index).second) {
            r.fail(LayoutFailure::DuplicateIndex, numbered(u"Index", n), decimal(key.Index));
            return out;
        }
        // Shaping them: what the outlines cannot be drawn with stops the build.
        if (!validShape(key.HelpShape) || !validShape(key.DispShape)) {
            r.fail(LayoutFailure::BadShape,
                   numbered(validShape(key.HelpShape) ? u"DispShape" : u"HelpShape", n),
                   decimal(validShape(key.HelpShape) ? key.DispShape : key.HelpShape));
            return out;
        }
        if (key.BorderWidth < 1 || key.Height < 0 || key.Width < 0) {
            r.fail(LayoutFailure::BadSize, numbered(key.BorderWidth < 1 ? u"BorderWidth"
                                                    : key.Height < 0    ? u"Height"
                                                                        : u"Width",
                                                    n));
            return out;
        }
        // Finger zones are a picture's extra: a value that is no finger shows no zone and
        // stops nothing.
        const std::optional<std::int32_t> finger =
            strictInteger(file.readString(keys, numbered(u"Finger", n), u"0"));
        key.Finger = static_cast<std::int32_t>(fingerOf(finger.value_or(0)));
        out.keys.push_back(key);
    }
    return out;
}

std::vector<LayoutFile> findLayouts(const std::filesystem::path& programFolder) {
    return findLayouts(std::vector<std::filesystem::path>{programFolder});
}

std::vector<LayoutFile> findLayouts(const std::vector<std::filesystem::path>& folders) {
    std::vector<LayoutFile> found;
    std::vector<std::pair<std::string, std::filesystem::path>> names; // file name, folder
    std::set<std::string> taken;                                      // lower-case names found
    for (const std::filesystem::path& programFolder : folders) {
        const std::filesystem::path folder =
            files::findFolderIgnoringCase(programFolder, "KeyBoard");
        if (folder.empty()) continue;
        std::vector<std::string> here;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.size() >= 4 && files::lowerAscii(name.substr(name.size() - 4)) == ".ini" &&
                !taken.contains(files::lowerAscii(name)))
                here.push_back(name);
        }
        for (const std::string& name : here) {
            taken.insert(files::lowerAscii(name));
            names.emplace_back(name, folder);
        }
    }
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        const std::string la = files::lowerAscii(a.first), lb = files::lowerAscii(b.first);
        return la != lb ? la < lb : a.first < b.first;
    });
    for (const auto& [name, folder] : names) {
        const std::string path = (folder / name).string();
        std::u16string layout = layoutName(profile::ProfileFile::load(path));
        if (!layout.empty()) found.push_back({path, std::move(layout)});
    }
    return found;
}

std::string picturePath(const std::string& layoutPath) {
    return layoutPath.size() >= 3 ? layoutPath.substr(0, layoutPath.size() - 3) + "gif" : "";
}

} // namespace kelvo::keyboard
