#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Plain Unix sockets rather than Qt's local sockets: Qt's network module and the
// libraries it pulls in (Kerberos, proxy lookup) would be loaded at every start for
// one line passed between two Kelvos.
namespace kelvo::platform {
namespace {

constexpr char kComeForward[] = "come forward\n";
constexpr int kBacklog = 4;
constexpr qsizetype kMostRead = 256;

// A stream socket's address for `path`, false when the path is too long for one.
bool addressOf(const QByteArray& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

int streamSocket() {
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

// Asks the instance listening on `path` to come forward; false when none listens.
bool askFirst(const QByteArray& path) {
    sockaddr_un address{};
    if (!addressOf(path, address)) return false;
    const int fd = streamSocket();
    if (fd < 0) return false;
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (connected) {
        // One short line: a local stream socket takes it whole or not at all.
        [[maybe_unused]] const ssize_t sent =
            ::send(fd, kComeForward, sizeof(kComeForward) - 1, MSG_NOSIGNAL);
    }
    ::close(fd);
    return connected;
}

} // namespace

QString SingleInstance::socketPath(const QString& key) {
    // Per user (the runtime folder is the user's alone) and per file; short enough for
    // a socket's path whatever the file's.
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("kelvo-") + QString::fromLatin1(hash));
}

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent), path_(QFile::encodeName(socketPath(key))) {
    if (askFirst(path_)) {
        first_ = false;
        return;
    }
    listen();
}

SingleInstance::~SingleInstance() {
    if (listener_ < 0) return;
    ::close(listener_);
    ::unlink(path_.constData());
}

void SingleInstance::listen() {
    sockaddr_un address{};
    if (!addressOf(path_, address)) return; // Kelvo runs alone or not, as without
    const int fd = streamSocket();
    if (fd < 0) return;
    const auto bound = [&] {
        return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    };
    if (!bound()) {
        // Started at the same moment as another, which listens now; or a socket left
        // by an instance that was killed.
        if (errno == EADDRINUSE && askFirst(path_)) {
            ::close(fd);
            first_ = false;
            return;
        }
        ::unlink(path_.constData());
        if (!bound()) {
            ::close(fd);
            return;
        }
    }
    // Only this user's Kelvos may ask (the folder may be the shared temporary one).
    ::chmod(path_.constData(), S_IRUSR | S_IWUSR);
    if (::listen(fd, kBacklog) != 0) {
        ::close(fd);
        ::unlink(path_.constData());
        return;
    }
    listener_ = fd;
    accepting_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(accepting_, &QSocketNotifier::activated, this, &SingleInstance::acceptSeconds);
}

void SingleInstance::acceptSeconds() {
    const int second = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (second < 0) return;
    // The second start writes its line and closes; read until then, whatever the pieces.
    auto* reading = new QSocketNotifier(second, QSocketNotifier::Read, this);
    auto received = std::make_shared<QByteArray>();
    connect(reading, &QSocketNotifier::activated, this, [this, reading, received, second] {
        char buffer[kMostRead];
        const ssize_t got = ::read(second, buffer, sizeof(buffer));
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (got > 0 && received->size() < kMostRead) {
            received->append(buffer, got);
            if (!received->contains('\n')) return;
        }
        if (received->startsWith(QByteArrayView(kComeForward, sizeof(kComeForward) - 1)))
            emit comeForward();
        reading->setEnabled(false);
        reading->deleteLater();
        ::close(second);
    });
}

} // namespace kelvo::platform
