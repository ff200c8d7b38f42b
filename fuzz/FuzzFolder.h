#pragma once
// A program folder of the fuzzer's own, made once per process, with an IME/ in it:
// the fuzzers that load input methods write their files there.

#include <filesystem>
#include <string>
#include <unistd.h>

namespace kelvo::fuzz {

inline const std::filesystem::path& programFolder(const char* name) {
    static const std::filesystem::path folder = [name] {
        std::string pattern = std::string("/tmp/kelvo-fuzz-") + name + "-XXXXXX";
        std::filesystem::path made = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(made / "IME");
        return made;
    }();
    return folder;
}

} // namespace kelvo::fuzz
