#include "AtomicWrite.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo::files {

namespace {

WriteResult failed(int error, int fd, const std::string& temporary) {
    if (fd >= 0) ::close(fd);
    if (!temporary.empty()) ::unlink(temporary.c_str());
    return WriteResult{false, error};
}

constexpr std::string_view kTemporaryLetters = "XXXXXX";

// Where the bytes go: the path, or the file a link leads to (followed to its end).
// Empty with `error` set when that is something other than a regular file.
std::filesystem::path targetOf(const std::filesystem::path& path, int& error) {
    std::error_code ec;
    std::filesystem::path target = path;
    for (int hops = 0; std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec));
         ++hops) {
        if (hops == 40) { // as the system gives up on a loop
            error = ELOOP;
            return {};
        }
        const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec) {
            error = ec.value();
            return {};
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    const std::filesystem::file_status status = std::filesystem::status(target, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = kNotARegularFile;
        return {};
    }
    return target;
}

} // namespace

std::string unfinishedWriteTarget(const std::string& fileName) {
    // "." NAME "." and six letters or digits (what mkstemp puts for the X's).
    const std::size_t tail = kTemporaryLetters.size() + 1;
    if (fileName.size() <= tail + 1 || fileName[0] != '.') return {};
    const std::size_t dot = fileName.size() - tail;
    if (fileName[dot] != '.') return {};
    for (std::size_t i = dot + 1; i < fileName.size(); ++i) {
        const char c = fileName[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return {};
    }
    std::string name = fileName.substr(1, dot - 1);
    return name == "." || name == ".." ? std::string() : name;
}

WriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    int refused = 0;
    // A link is followed to the file it leads to.
    const std::filesystem::path target = targetOf(path, refused);
    if (target.empty()) return WriteResult{false, refused};
    // A hidden name in the same folder: the rename never crosses file systems.
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + "." +
                                                     std::string(kTemporaryLetters)))
                                .string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return failed(errno, -1, {});
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return failed(n < 0 ? errno : EIO, fd, temporary);
        done += static_cast<std::size_t>(n);
    }
    // mkstemp makes the file private; a report is as readable as any file the learner makes.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    if (::fsync(fd) != 0) return failed(errno, fd, temporary);
    if (::close(fd) != 0) return failed(errno, -1, temporary);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return failed(errno, -1, temporary);
    return WriteResult{true, 0};
}

} // namespace kelvo::files
