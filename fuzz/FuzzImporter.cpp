// The table importer's readers: Rime dictionaries and topic files from anywhere.
#include "RimeDictionary.h"
#include "TopicSource.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)kelvo::mkime::parseRimeDictionary(text);
    (void)kelvo::mkime::parseTopicSource(text);
    return 0;
}
