#include "AreaCode.h"

#include "core/text/Cp936.h"

namespace kelvo::lookup {

namespace {
// GB2312 rows and cells run from 0xA1 to 0xFE in both bytes; the Chinese characters
// start at area 16, so every code of theirs exceeds 1600.
constexpr unsigned kFirstRowByte = 0xA1, kLastRowByte = 0xFE;
constexpr unsigned kRowBase = 160;
constexpr int kFirstChineseCode = 1601;
} // namespace

int areaCode(char16_t c) {
    const unsigned code = text::cp936Code(c);
    const unsigned high = code >> 8, low = code & 0xFF;
    // GBK's own characters have bytes outside GB2312's square; their "codes" would
    // point at other characters, so they get none.
    if (high < kFirstRowByte || high > kLastRowByte || low < kFirstRowByte || low > kLastRowByte)
        return 0;
    const int value = static_cast<int>(high - kRowBase) * 100 + static_cast<int>(low - kRowBase);
    return value >= kFirstChineseCode ? value : 0;
}

std::u16string Qwm_Qurry(std::u16string_view input) {
    std::u16string result;
    for (char16_t c : input) {
        const int code = areaCode(c);
        if (code == 0) continue;
        result += c;
        for (char digit : std::to_string(code))
            result += static_cast<char16_t>(digit);
        result += u' ';
    }
    return result;
}

} // namespace kelvo::lookup
