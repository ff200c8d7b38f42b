// Keyboard layouts from any bytes: the reader stops at a failing step and keeps the
// keys before it; every key it keeps has an index of 1 to 32767 met once, shapes of 0
// to 5 and sizes that can be drawn.
#include "core/keyboard/KeyNames.h"
#include "core/keyboard/KeyboardLayout.h"
#include "core/profile/ProfileFile.h"

#include <cstdint>
#include <cstdlib>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const profile::ProfileFile file = profile::ProfileFile::parse(bytes);
    (void)keyboard::layoutName(file);
    const keyboard::LayoutRead read = keyboard::readLayout(file);
    std::set<std::int32_t> seen;
    for (const keyboard::KeyRecord& k : read.keys) {
        if (k.Index < 1 || k.Index > 32767 || !seen.insert(k.Index).second) std::abort();
        if (k.HelpShape < 0 || k.HelpShape > 5 || k.DispShape < 0 || k.DispShape > 5) std::abort();
        if (k.BorderWidth < 1 || k.Width < 0 || k.Height < 0) std::abort();
    }
    if (read.complete() && read.keys.size() != static_cast<std::size_t>(read.KeyTotal) + 1)
        std::abort();
    for (int c = 0; c < 128; ++c) {
        const int key = keyboard::CharKeyIndex(c);
        if ((c >= 32 && c <= 126) != (key > 0)) std::abort();
    }
    return 0;
}
