#pragma once
// Reading a whole file that came from outside: a learner may drop anything into the
// program's folders, under any name. Only a regular file of at most the given size
// is read; a folder, a device, a pipe, a file too large or one that cannot be read is
// refused with its reason and never makes the reader wait or throw.

#include <cstddef>
#include <filesystem>
#include <string>

namespace kelvo::files {

enum class ReadError { None, Missing, NotAFile, TooLarge, Unreadable };

struct FileBytes {
    std::string bytes;
    ReadError error = ReadError::None;
    bool ok() const { return error == ReadError::None; }
};

// Limits of the files the program reads.
constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::size_t kMaxDefinitionBytes = 4 * kMiB; // an input method's definition
constexpr std::size_t kMaxTableBytes = 64 * kMiB;     // a code table

FileBytes readFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace kelvo::files
