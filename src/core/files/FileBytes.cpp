#include "FileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo::files {
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

FileBytes readFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    FileBytes out;
    // Non-blocking, so that opening a pipe nobody writes to returns at once; it is
    // refused below like any other file that is not a regular one.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        out.error =
            errno == ENOENT || errno == ENOTDIR ? ReadError::Missing : ReadError::Unreadable;
        return out;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        out.error = ReadError::Unreadable;
        return out;
    }
    if (!S_ISREG(info.st_mode)) {
        out.error = ReadError::NotAFile;
        return out;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        out.error = ReadError::TooLarge;
        return out;
    }
    out.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    // The file may grow while it is read; what lies past the limit is refused too.
    for (;;) {
        if (got == out.bytes.size()) {
            if (out.bytes.size() > maxBytes) {
                out.bytes.clear();
                out.error = ReadError::TooLarge;
                return out;
            }
            out.bytes.resize(std::min(maxBytes + 1, out.bytes.size() + 4096));
        }
        const ssize_t n = ::read(fd.get(), out.bytes.data() + got, out.bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            out.bytes.clear();
            out.error = ReadError::Unreadable;
            return out;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.bytes.resize(got);
    return out;
}

} // namespace kelvo::files
