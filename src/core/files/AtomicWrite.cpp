#include "AtomicWrite.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo::files {

namespace {

WriteResult failed(int error, int fd, const std::string& temporary) {
    if (fd >= 0) ::close(fd);
    if (!temporary.empty()) ::unlink(temporary.c_str());
    return WriteResult{false, error};
}

} // namespace

WriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    // A hidden name in the same folder: the rename never crosses file systems.
    std::string temporary =
        (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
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
    if (::rename(temporary.c_str(), path.c_str()) != 0) return failed(errno, -1, temporary);
    return WriteResult{true, 0};
}

} // namespace kelvo::files
