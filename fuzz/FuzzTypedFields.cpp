// What a learner types or pastes into the lookup window and the count fields: any
// UTF-16 text. Every listed character is Chinese with a code of areas 16 to 87,
// and a count always lies within its limits.
#include "core/lookup/AreaCode.h"
#include "core/settings/SettingsEdits.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvo;
    std::u16string text(size / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));

    const std::u16string shown = lookup::Qwm_Qurry(text);
    // Each entry: a character, four digits, a space.
    if (shown.size() % 6 != 0) std::abort();
    for (std::size_t i = 0; i < shown.size(); i += 6) {
        const int code = lookup::areaCode(shown[i]);
        if (code < 1601 || code > 8794 || shown[i + 5] != u' ') std::abort();
        const std::string digits = std::to_string(code);
        for (std::size_t d = 0; d < digits.size(); ++d)
            if (shown[i + 1 + d] != static_cast<char16_t>(digits[d])) std::abort();
    }

    const std::int32_t count = settings::listCountOf(text);
    if (count < settings::kMinListCount || count > settings::kMaxListCount) std::abort();
    return 0;
}
