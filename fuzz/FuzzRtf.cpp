// The RTF reader over any bytes: it ends, never reads outside its input, gives text
// without stray control characters, and what it reads survives a write and a second
// read unchanged.
#include "core/rtf/Rtf.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<rtf::Document> document = rtf::read(bytes);
    if (!document) return 0;
    // What a report shows holds no control character but tab and line break.
    for (char16_t c : rtf::plainText(*document))
        if (c < 0x20 && c != u'\t' && c != u'\n') std::abort();
    const std::string written = rtf::write(*document);
    for (char c : written)
        if (c < 0x20 || c > 0x7E || c == '#') std::abort();
    const std::optional<rtf::Document> again = rtf::read(written);
    if (!again) std::abort();
    if (rtf::plainText(*again) != rtf::plainText(*document)) std::abort();
    return 0;
}
