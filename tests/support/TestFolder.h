#pragma once
// A temporary folder for a test, removed afterwards, with helpers that write files
// the way the program's users have them: text in code page 936.

#include <filesystem>
#include <string>
#include <string_view>

namespace kelvo::testing {

class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // Writes raw bytes, creating folders on the way.
    void writeBytes(std::string_view relative, std::string_view bytes) const;
    // Writes UTF-8 source text converted to code page 936.
    void writeGbk(std::string_view relative, std::string_view utf8) const;
    // Writes UTF-16 text converted to code page 936.
    void writeGbk(std::string_view relative, std::u16string_view text) const;

private:
    std::filesystem::path path_;
};

} // namespace kelvo::testing
