// The settings file over any bytes, and the settings readings over any stored texts:
// every value read falls back to its default or is held to what the window can show.
#include "core/settings/IniFile.h"
#include "core/settings/SettingsStore.h"
#include "support/MemoryStore.h"

#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

// The settings file itself: any bytes read safely, and what is read is written so that
// it reads back the same.
void settingsFile(std::string_view bytes) {
    using namespace kelvo::settings;
    const IniFile file = IniFile::parse(bytes, isSettingKey);
    const std::string text = file.text();
    const IniFile again = IniFile::parse(text, isSettingKey);
    for (const char* key : {"CodeNum", "AName", "BName", "WinHeight", "ErrBeep", "BackColor2"})
        if (file.value(key) != again.value(key)) std::abort();
    if (again.text() != text) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvo;
    settingsFile(std::string_view(reinterpret_cast<const char*>(data), size));
    static const char* const keys[] = {
        "WinMnuShow0",    "WinMnuShow1",  "WinMnuShow2", "WinHeight",     "WinWidth",
        "WinWindowState", "IMEFileIndex", "IMEFileName", "ShpHelpBColor", "ABold",
        "AItalic",        "AName",        "ASize",       "AColor",        "BBold",
        "BColor",         "BSize",        "BStrike",     "CUnder",        "CodeNum",
        "WordNum",        "BackColor0",   "BackColor3",  "ErrBeep",       "NoEye"};
    FuzzedDataProvider in(data, size);
    testing::MemoryStore store;
    while (in.remaining_bytes() > 0)
        store.values[keys[in.ConsumeIntegralInRange<std::size_t>(0, std::size(keys) - 1)]] =
            in.ConsumeRandomLengthString(40);
    const settings::StoredSettings s = settings::readSettings(store);
    for (const settings::FontStyle& style : s.shared.FontStyles)
        if (style.Size < settings::kMinFontSize || style.Size > settings::kMaxFontSize)
            std::abort();
    if (s.CodeNum < settings::kMinCount || s.CodeNum > settings::kMaxCount) std::abort();
    if (s.WordNum < settings::kMinCount || s.WordNum > settings::kMaxCount) std::abort();
    // What is read can be written back and read again to the same.
    settings::SavedSettings saved;
    saved.WinHeight = s.WinHeight;
    saved.WinWidth = s.WinWidth;
    saved.CodeNum = s.CodeNum;
    saved.shared = s.shared;
    testing::MemoryStore again;
    settings::writeSettings(saved, again);
    const settings::StoredSettings back = settings::readSettings(again);
    if (back.CodeNum != s.CodeNum || back.shared.FontStyles[2].Name != s.shared.FontStyles[2].Name)
        std::abort();
    return 0;
}
