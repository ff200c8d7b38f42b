/*
 * Gives a test its own empty folder under the system temp directory and writes files into it, raw
 * or converted to code page 936; the destructor removes the folder and everything written there.
 */
#include "TestFolder.h"

#include "core/text/Cp936.h"
#include "core/text/Utf.h"

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace kelvo::testing {

TestFolder::TestFolder() {
    // Shared by every folder of the process and joined with the process id, so pid 4711 gives
    // kelvo-test-4711-0, then kelvo-test-4711-1.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("kelvo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TestFolder::~TestFolder() {
    std::error_code ec;
    // The error_code form keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ec);
}

void TestFolder::writeBytes(std::string_view relative, std::string_view bytes) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void TestFolder::writeGbk(std::string_view relative, std::string_view utf8) const {
    writeBytes(relative, text::encodeCp936(text::fromUtf8(utf8)));
}

void TestFolder::writeGbk(std::string_view relative, std::u16string_view text) const {
    writeBytes(relative, text::encodeCp936(text));
}

} // namespace kelvo::testing
