/*
 * Reads the learner's settings from a key-value store into StoredSettings and writes SavedSettings
 * back, each value as text: booleans as "True" or "False", numbers in decimal, names as UTF-8. A
 * Reader looks each key up and falls back to the first-run default already in the struct when the
 * key is missing or its text does not parse or fit. Counts, font sizes, the section length and the
 * look are then held to their ranges. isSettingKey accepts every key that these two functions read
 * or write.
 */
#include "SettingsStore.h"

#include "core/profile/ValueReading.h"
#include "core/text/Utf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace kelvo::settings {
namespace {

// Each getter returns its fallback when the key is absent; the boolean one also does so when
// profile::truthValue does not recognise the text.
class Reader {
public:
    explicit Reader(const KeyValueStore& store) : store_(store) {}

    bool boolean(std::string_view key, bool fallback) const {
        auto text = store_.value(key);
        if (!text) return fallback;
        return profile::truthValue(text::fromUtf8(*text)).value_or(fallback);
    }

    template <typename Int> Int whole(std::string_view key, Int fallback) const {
        // The number is rounded to a whole before the range check in numberIn, so the check is
        // made on the rounded value.
        return numberIn<Int>(key, fallback, [](double v) { return std::nearbyint(v); });
    }

    float single(std::string_view key, float fallback) const {
        return numberIn<float>(key, fallback, [](double v) { return v; });
    }

    std::u16string text(std::string_view key, std::u16string_view fallback) const {
        auto text = store_.value(key);
        return text ? text::fromUtf8(*text) : std::u16string(fallback);
    }

private:
    // The stored number, shaped by `shape`, when it is a number that T can hold.
    template <typename T, typename Shape>
    T numberIn(std::string_view key, T fallback, Shape shape) const {
        auto stored = store_.value(key);
        if (!stored) return fallback;
        const std::u16string t = text::fromUtf8(*stored);
        if (!profile::isNumber(t)) return fallback;
        const double v = shape(profile::leadingNumber(t));
        // A value outside T's range gives the fallback rather than being clamped. For example, a
        // WinWindowState of 40000 does not fit int16 (at most 32767) and reads as 0.
        if (!std::isfinite(v) || v < static_cast<double>(std::numeric_limits<T>::lowest()) ||
            v > static_cast<double>(std::numeric_limits<T>::max()))
            return fallback;
        return static_cast<T>(v);
    }

    const KeyValueStore& store_;
};

// Every attribute falls back to what `style` already holds. For the A style, which has no strike
// or underline keys, Strike and Under keep their defaults and Color is read after Size.
void readStyle(const Reader& r, char prefix, FontStyle& style, bool hasStrikeAndUnder) {
    auto key = [prefix](const char* name) { return std::string(1, prefix) + name; };
    style.Bold = r.boolean(key("Bold"), style.Bold);
    if (hasStrikeAndUnder) style.Color = r.whole<std::int32_t>(key("Color"), style.Color);
    style.Italic = r.boolean(key("Italic"), style.Italic);
    style.Name = r.text(key("Name"), style.Name);
    // A size outside 6..200 is held there, so 0 reads as 6 and 500 as 200. A size that is not a
    // number keeps the style's current value, which is 26 at first run.
    style.Size =
        std::clamp(r.whole<std::int32_t>(key("Size"), style.Size), kMinFontSize, kMaxFontSize);
    if (hasStrikeAndUnder) {
        style.Strike = r.boolean(key("Strike"), style.Strike);
        style.Under = r.boolean(key("Under"), style.Under);
    } else {
        style.Color = r.whole<std::int32_t>(key("Color"), style.Color);
    }
}

// Writes the same keys that readStyle reads, in the same order, so both have A's Color last and
// B's and C's after Bold.
void writeStyle(KeyValueStore& store, char prefix, const FontStyle& style, bool hasStrikeAndUnder) {
    auto key = [prefix](const char* name) { return std::string(1, prefix) + name; };
    store.setValue(key("Bold"), booleanText(style.Bold));
    if (hasStrikeAndUnder) store.setValue(key("Color"), std::to_string(style.Color));
    store.setValue(key("Italic"), booleanText(style.Italic));
    store.setValue(key("Name"), text::toUtf8(style.Name));
    store.setValue(key("Size"), std::to_string(style.Size));
    if (hasStrikeAndUnder) {
        store.setValue(key("Strike"), booleanText(style.Strike));
        store.setValue(key("Under"), booleanText(style.Under));
    } else {
        store.setValue(key("Color"), std::to_string(style.Color));
    }
}

// Key i belongs to ErrOptions[i], in the order of the ErrOption enum.
const char* const kErrKeys[5] = {"ErrBeep", "ErrHelp", "ErrDelete", "ErrEsay", "NoEye"};

} // namespace

// The match is case-sensitive and covers the whole key: a listed name, one of the five
// error-option keys, or A, B or C followed by exactly one attribute name, such as "BColor".
bool isSettingKey(std::string_view key) {
    static constexpr std::string_view kKeys[] = {
        "WinMnuShow0",    "WinMnuShow1",  "WinMnuShow2", "WinHeight",     "WinWidth",
        "WinWindowState", "IMEFileIndex", "IMEFileName", "ShpHelpBColor", "LblHelpNFColor",
        "CodeNum",        "WordNum",      "BackColor0",  "BackColor1",    "BackColor2",
        "BackColor3",     "ChinesePunct", "CodeMarks",   "FingerZones",   "Look",
        "ItemNotes",      "SectionLength"};
    if (std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys)) return true;
    if (std::find(std::begin(kErrKeys), std::end(kErrKeys), key) != std::end(kErrKeys)) return true;
    // The three text styles: A, B, C and an attribute.
    static constexpr std::string_view kStyleKeys[] = {"Bold", "Color",  "Italic", "Name",
                                                      "Size", "Strike", "Under"};
    return key.size() > 1 && (key[0] == 'A' || key[0] == 'B' || key[0] == 'C') &&
           std::find(std::begin(kStyleKeys), std::end(kStyleKeys), key.substr(1)) !=
               std::end(kStyleKeys);
}

std::string booleanText(bool value) {
    return value ? "True" : "False";
}

std::string singleText(float value) {
    char buffer[32];
    // With no format given, to_chars writes the shortest text that reads back as the same float,
    // so 6930 gives "6930". If it fails, "0" is written.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : "0";
}

StoredSettings readSettings(const KeyValueStore& store) {
    Reader r(store);
    StoredSettings s;
    s.WinMnuShow0 = r.boolean("WinMnuShow0", s.WinMnuShow0);
    s.WinMnuShow1 = r.boolean("WinMnuShow1", s.WinMnuShow1);
    s.WinMnuShow2 = r.boolean("WinMnuShow2", s.WinMnuShow2);
    s.WinHeight = r.single("WinHeight", s.WinHeight);
    s.WinWidth = r.single("WinWidth", s.WinWidth);
    s.WinWindowState = r.whole<std::int16_t>("WinWindowState", s.WinWindowState);
    s.IMEFileIndex = r.whole<std::int32_t>("IMEFileIndex", s.IMEFileIndex);
    // The name is kept as the stored bytes, with no conversion and no fallback other than empty.
    s.IMEFileName = store.value("IMEFileName").value_or("");
    s.ShpHelpBColor = r.whole<std::int32_t>("ShpHelpBColor", s.ShpHelpBColor);
    readStyle(r, 'A', s.shared.FontStyles[ModelText], false);
    readStyle(r, 'B', s.shared.FontStyles[CorrectText], true);
    readStyle(r, 'C', s.shared.FontStyles[WrongText], true);
    // Counts are held to 1..10000, so 0 reads as 1 and 50000 as 10000.
    s.CodeNum = std::clamp(r.whole<std::int32_t>("CodeNum", s.CodeNum), kMinCount, kMaxCount);
    s.WordNum = std::clamp(r.whole<std::int32_t>("WordNum", s.WordNum), kMinCount, kMaxCount);
    for (int i = 0; i < 4; ++i)
        s.shared.BackColors[i] =
            r.whole<std::int32_t>("BackColor" + std::to_string(i), s.shared.BackColors[i]);
    for (int i = 0; i < 5; ++i)
        s.shared.ErrOptions[i] = r.boolean(kErrKeys[i], s.shared.ErrOptions[i]);
    s.ChinesePunct = r.boolean("ChinesePunct", s.ChinesePunct);
    s.shared.CodeMarks = r.boolean("CodeMarks", s.shared.CodeMarks);
    s.shared.ItemNotes = r.boolean("ItemNotes", s.shared.ItemNotes);
    // 0 stays 0 (the whole article), and anything above kMaxSectionLength reads as 10000.
    s.shared.SectionLength = std::clamp(
        r.whole<std::int32_t>("SectionLength", s.shared.SectionLength), 0, kMaxSectionLength);
    s.FingerZones = r.boolean("FingerZones", s.FingerZones);
    s.LookChosen = r.whole<std::int32_t>("Look", s.LookChosen);
    // A look number outside 0..3 becomes 0, which follows the desktop.
    if (s.LookChosen < kFirstLook || s.LookChosen > kLastLook) s.LookChosen = 0;
    return s;
}

void writeSettings(const SavedSettings& s, KeyValueStore& store) {
    // The size is set only for a normal window, so the size of a minimised or maximised window is
    // not recorded.
    if (s.windowNormal) {
        store.setValue("WinHeight", singleText(s.WinHeight));
        store.setValue("WinWidth", singleText(s.WinWidth));
    }
    store.setValue("WinWindowState", std::to_string(s.WinWindowState));
    store.setValue("WinMnuShow1", booleanText(s.WinMnuShow1));
    store.setValue("WinMnuShow2", booleanText(s.WinMnuShow2));
    store.setValue("ShpHelpBColor", std::to_string(s.ShpHelpBColor));
    store.setValue("LblHelpNFColor", std::to_string(s.LblHelpNFColor));
    for (int i = 0; i < 4; ++i)
        store.setValue("BackColor" + std::to_string(i), std::to_string(s.shared.BackColors[i]));
    writeStyle(store, 'A', s.shared.FontStyles[ModelText], false);
    writeStyle(store, 'B', s.shared.FontStyles[CorrectText], true);
    writeStyle(store, 'C', s.shared.FontStyles[WrongText], true);
    store.setValue("CodeNum", std::to_string(s.CodeNum));
    store.setValue("WordNum", std::to_string(s.WordNum));
    for (int i = 0; i < 5; ++i)
        store.setValue(kErrKeys[i], booleanText(s.shared.ErrOptions[i]));
    store.setValue("ChinesePunct", booleanText(s.ChinesePunct));
    store.setValue("CodeMarks", booleanText(s.shared.CodeMarks));
    store.setValue("ItemNotes", booleanText(s.shared.ItemNotes));
    store.setValue("SectionLength", std::to_string(s.shared.SectionLength));
    store.setValue("FingerZones", booleanText(s.FingerZones));
    store.setValue("Look", std::to_string(s.LookChosen));
    // An empty name sets no key, while the index is set every time.
    if (!s.IMEFileName.empty()) store.setValue("IMEFileName", s.IMEFileName);
    store.setValue("IMEFileIndex", std::to_string(s.IMEFileIndex));
}

} // namespace kelvo::settings
