/*
 * Reads a keyboard layout's profile into key records and finds layout files across program
 * folders. readLayout first reads the layout-wide values into a record that serves only as
 * fallbacks for each key's own values. It then reads keys 0 to KeyTotal through a Reader, which on
 * the first failing value records the failure kind, key and raw text in the LayoutRead so the read
 * can return at once. findLayouts gathers .ini names from each folder's KeyBoard subfolder, sorts
 * them, and keeps the files that give a layout name.
 */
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

// The defaults the layout-wide values take when absent; 125 is no valid shape, so a
// layout must give its shapes.
constexpr std::int32_t kUnsetDefault = 125;
// Each key's Index must lie between 1 and this bound and must not repeat within one layout.
constexpr std::int32_t kMaxIndex = 32767;

using text::decimal;
using text::numbered;

// Ties a profile to the result being filled, so each read can convert a value and, when it fails,
// leave its failure in that result.
class Reader {
public:
    Reader(const profile::ProfileFile& file, LayoutRead& out) : file_(file), out_(out) {}

    // A value read with the strict conversion; false (and the failure recorded) when
    // it is none.
    bool integer(std::u16string_view section, const std::u16string& key, std::int32_t fallback,
                 std::int32_t& into) {
        // The fallback goes in as its decimal text, so it passes through the same strict
        // conversion as a value read from the file.
        const std::u16string text = file_.readString(section, key, decimal(fallback));
        if (auto v = profile::strictInteger(text)) {
            into = *v;
            return true;
        }
        return fail(LayoutFailure::BadValue, key, text);
    }
    // Overwrites any earlier failure; every caller returns right after, so only the first failing
    // step is kept.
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
    // Accepts 0 to 5 only, so the unset default 125 fails.
    return shape >= Rectangle && shape <= RoundedSquare;
}

} // namespace

std::u16string layoutName(const profile::ProfileFile& file) {
    return file.readString(u"DefaultLayout", u"Name", u"");
}

LayoutRead readLayout(const profile::ProfileFile& file) {
    LayoutRead out;
    Reader r(file, out);
    const std::u16string_view general = u"DefaultLayout";
    // On failure here the result has no keys, and KeyTotal is the failed key.
    if (!r.integer(general, u"KeyTotal", 0, out.KeyTotal)) return out;
    // BackColor is read with the lenient leading-integer reading and never stops the build.
    out.BackColor = profile::leadingInteger(file.readString(general, u"BackColor", u"0"));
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
    // A wide value that is no number stops the build before any key is read.
    for (const Field& f : wide)
        if (!r.integer(general, f.key, f.fallback, defaults.*(f.field))) return out;
    // The negative check follows the wide values, so a bad wide value is reported in preference to
    // a negative total.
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
    // Keys run from 0 to KeyTotal inclusive, so KeyTotal 3 reads four keys.
    for (std::int32_t n = 0; n <= out.KeyTotal; ++n) {
        KeyRecord key;
        for (const Field& f : perKey) {
            // Index, Left and Top have no layout-wide value and fall back to 0; every other field
            // takes the wide value, so a key without its own Height uses the layout's.
            const bool layoutWide = f.field != &KeyRecord::Index && f.field != &KeyRecord::Left &&
                                    f.field != &KeyRecord::Top;
            const std::int32_t fallback = layoutWide ? defaults.*(f.field) : 0;
            if (!r.integer(keys, numbered(f.key, n), fallback, key.*(f.field))) return out;
        }
        // Making the key's marks: its index must be a new one of 1 to 32767.
        if (key.Index < 1 || key.Index > kMaxIndex) {
            // An absent Index falls back to 0 and fails here, as does anything above 32767.
            r.fail(LayoutFailure::BadIndex, numbered(u"Index", n), decimal(key.Index));
            return out;
        }
        // insert reports false for an index an earlier key of this layout already used.
        if (!indexes.insert(key.Index).second) {
            r.fail(LayoutFailure::DuplicateIndex, numbered(u"Index", n), decimal(key.Index));
            return out;
        }
        // Shaping them: what the outlines cannot be drawn with stops the build.
        if (!validShape(key.HelpShape) || !validShape(key.DispShape)) {
            // When both shapes are bad, HelpShape is the one named, because the test checks it
            // first.
            r.fail(LayoutFailure::BadShape,
                   numbered(validShape(key.HelpShape) ? u"DispShape" : u"HelpShape", n),
                   decimal(validShape(key.HelpShape) ? key.DispShape : key.HelpShape));
            return out;
        }
        // BorderWidth must be at least 1, while a Height or Width of 0 passes; the first failing
        // field of the three is named.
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
            profile::strictInteger(file.readString(keys, numbered(u"Finger", n), u"0"));
        // An absent, non-numeric or out-of-range finger becomes 0, no finger, and the read goes
        // on.
        key.Finger = static_cast<std::int32_t>(fingerOf(finger.value_or(0)));
        // Only keys that passed every check are pushed, so keys holds exactly those read before
        // the first failure.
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
    // Folders are searched in the order given, so a name found in an earlier folder hides the same
    // name, case ignored, in later ones.
    for (const std::filesystem::path& programFolder : folders) {
        const std::filesystem::path folder =
            files::findFolderIgnoringCase(programFolder, "KeyBoard");
        if (folder.empty()) continue;
        std::vector<std::string> here;
        std::error_code ec;
        // A folder that cannot be opened or read ends its listing through ec, and the names listed
        // so far are kept.
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // Both the extension test and the duplicate test compare lower-case ASCII, so "A.INI"
            // in a later folder is hidden by an earlier "a.ini".
            if (name.size() >= 4 && files::lowerAscii(name.substr(name.size() - 4)) == ".ini" &&
                !taken.contains(files::lowerAscii(name)))
                here.push_back(name);
        }
        // Names join taken only after the whole folder is listed, so two files in one folder that
        // differ only in case are both kept.
        for (const std::string& name : here) {
            taken.insert(files::lowerAscii(name));
            names.emplace_back(name, folder);
        }
    }
    // Case-insensitive order, with exact byte order breaking ties between names that differ only
    // in case.
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        const std::string la = files::lowerAscii(a.first), lb = files::lowerAscii(b.first);
        return la != lb ? la < lb : a.first < b.first;
    });
    for (const auto& [name, folder] : names) {
        const std::string path = (folder / name).string();
        std::u16string layout = layoutName(profile::ProfileFile::load(path));
        // Each file is loaded in full just for its name, and a file without a name is skipped.
        if (!layout.empty()) found.push_back({path, std::move(layout)});
    }
    return found;
}

std::string picturePath(const std::string& layoutPath) {
    // Replaces the last three characters whatever they are, so "a.ini" becomes "a.gif"; a path
    // shorter than three gives "".
    return layoutPath.size() >= 3 ? layoutPath.substr(0, layoutPath.size() - 3) + "gif" : "";
}

} // namespace kelvo::keyboard
