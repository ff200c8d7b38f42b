#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace kelvo::platform {
namespace {

constexpr int kAnswerMillis = 1000;
const QByteArray kComeForward = QByteArrayLiteral("come forward\n");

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

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent) {
    const QString path = socketPath(key);
    if (askFirst(path)) {
        first_ = false;
        return;
    }
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path)) {
        // Started at the same moment as another, which listens now; or a socket left
        // by an instance that was killed.
        if (askFirst(path)) {
            first_ = false;
            return;
        }
        QLocalServer::removeServer(path);
        server_->listen(path); // if even this fails, Kelvo runs as before: alone or not
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* second = server_->nextPendingConnection()) {
            connect(second, &QLocalSocket::disconnected, second, &QObject::deleteLater);
            const auto read = [this, second] {
                if (second->readAll().contains(kComeForward.trimmed())) emit comeForward();
            };
            connect(second, &QLocalSocket::readyRead, this, read);
            if (second->bytesAvailable() > 0) read();
        }
    });
}

bool SingleInstance::askFirst(const QString& path) {
    QLocalSocket first;
    first.connectToServer(path);
    if (!first.waitForConnected(kAnswerMillis)) return false;
    first.write(kComeForward);
    first.waitForBytesWritten(kAnswerMillis);
    first.disconnectFromServer();
    return true;
}

} // namespace kelvo::platform
