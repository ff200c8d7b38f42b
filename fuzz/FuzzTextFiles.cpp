// Text files of any encoding: the detection of UTF-8 against code page 936 and the
// decoding of code tables. A file read as UTF-8 without a byte-order mark is valid
// UTF-8 and decodes without a replacement character; decoding never reads past the
// bytes.
#include "core/ime/CodeTableFile.h"
#include "core/text/Cp936.h"
#include "core/text/Encoding.h"
#include "core/text/Utf.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const text::Detected d = text::detectEncoding(bytes);
    const std::u16string decoded = text::decodeDetected(bytes);
    int longest = 0;
    const std::string_view body = bytes.substr(d.bomLength);
    if (d.encoding == text::Encoding::Utf8 &&
        (d.bomLength == 0 || text::isValidUtf8(body, longest))) {
        if (!text::isValidUtf8(body, longest)) std::abort();
        if (decoded.find(u'\uFFFD') != std::u16string::npos &&
            body.find("\xEF\xBF\xBD") == std::string_view::npos)
            std::abort();
        if (text::toUtf8(decoded) != body) std::abort(); // a round trip
    }
    (void)text::toCp936Bytes(bytes);
    (void)ime::decodeCodeTable(bytes);
    (void)ime::firstField(bytes);
    return 0;
}
