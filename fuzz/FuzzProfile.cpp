// The profile reader and the value readings over any bytes: definition files and
// keyboard layouts are read through them.
#include "core/profile/ProfileFile.h"
#include "core/profile/ValueReading.h"
#include "core/text/Cp936.h"

#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvo;
    // Section and key each take up to 16 bytes first, and all remaining bytes become the profile
    // text, so the same bytes feed both the names and the file.
    FuzzedDataProvider in(data, size);
    const std::string section = in.ConsumeRandomLengthString(16);
    const std::string key = in.ConsumeRandomLengthString(16);
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    const profile::ProfileFile file = profile::ProfileFile::parse(bytes);
    // Fuzzed names, decoded from CP936, are tried beside fixed ones, giving 3 sections by 4 keys,
    // or 12 lookups.
    for (const std::u16string& s :
         {text::decodeCp936(section), std::u16string(u"Description"), std::u16string(u"MenuOne")}) {
        for (const std::u16string& k : {text::decodeCp936(key), std::u16string(u"Name"),
                                        std::u16string(u"MaxCodes"), std::u16string(u"Caption0")}) {
            // A missing entry yields the default, and any value read must re-encode to at most
            // kMaxValueBytes before each reading parses it.
            const std::u16string value = file.readString(s, k, u"default");
            if (text::encodeCp936(value).size() > profile::ProfileFile::kMaxValueBytes)
                std::abort();
            (void)profile::wholeNumber(value);
            (void)profile::truthValue(value);
            (void)profile::leadingNumber(value);
            (void)profile::isNumber(value);
        }
    }
    return 0;
}
