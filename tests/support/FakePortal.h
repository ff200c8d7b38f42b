#pragma once
// A desktop portal of a test's or benchmark's own: a dbus-daemon for as long as it lives,
// and on it the portal's Settings interface answering and announcing the colour scheme.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>

namespace kelvo::testing {

inline const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");

// A bus of the test's own: a dbus-daemon for as long as the test runs. Given a folder of
// service files, it starts the services they name when a message asks for one.
class PrivateBus {
public:
    explicit PrivateBus(const QString& serviceFolder = {}) {
        QStringList arguments = {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                 QStringLiteral("--print-address=1")};
        if (!serviceFolder.isEmpty()) {
            QFile config(config_.filePath(QStringLiteral("bus.conf")));
            if (!config.open(QIODevice::WriteOnly)) return;
            config.write(
                QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                               "Configuration 1.0//EN\" "
                               "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                               "<busconfig><type>session</type><listen>unix:tmpdir=%1</listen>"
                               "<auth>EXTERNAL</auth><servicedir>%2</servicedir>"
                               "<policy context=\"default\">"
                               "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                               "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                               "</busconfig>\n")
                    .arg(config_.path(), serviceFolder)
                    .toUtf8());
            config.close();
            arguments[0] = QStringLiteral("--config-file=") + config.fileName();
        }
        daemon_.start(QStringLiteral("dbus-daemon"), arguments);
        if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(5000))
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus() {
        daemon_.kill();
        daemon_.waitForFinished(2000);
    }
    const QString& address() const { return address_; }

private:
    QTemporaryDir config_;
    QProcess daemon_;
    QString address_;
};

// The portal's Settings interface: Read answers the colour scheme, as a variant in a
// variant as xdg-desktop-portal does.
class FakeSettings : public QDBusVirtualObject {
public:
    std::atomic<uint> scheme{1};
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != kSettings || message.member() != QStringLiteral("Read"))
            return false;
        const QVariant inner = QVariant::fromValue(QDBusVariant(scheme.load()));
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(inner))));
        return true;
    }
};

// The portal in a thread of its own, so that it answers while the test waits on the bus.
class FakePortal {
public:
    explicit FakePortal(const QString& address)
        : bus_(QDBusConnection::connectToBus(address, QStringLiteral("fake-portal"))) {
        settings_.moveToThread(&thread_);
        thread_.start();
        bus_.registerService(kPortal);
        bus_.registerVirtualObject(kPath, &settings_);
    }
    ~FakePortal() {
        bus_.unregisterObject(kPath);
        thread_.quit();
        thread_.wait();
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    }
    // Whether the portal answers, as a client on the bus would ask it.
    bool answers() const {
        QDBusMessage read =
            QDBusMessage::createMethodCall(kPortal, kPath, kSettings, QStringLiteral("Read"));
        read << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
        return bus_.isConnected() &&
               bus_.call(read, QDBus::Block, 20000).type() == QDBusMessage::ReplyMessage;
    }
    void prefer(uint scheme) {
        settings_.scheme = scheme;
        say(QVariant::fromValue(scheme));
    }
    // A SettingChanged of any value, as a misbehaving service may send it.
    void say(const QVariant& value) {
        QDBusMessage changed =
            QDBusMessage::createSignal(kPath, kSettings, QStringLiteral("SettingChanged"));
        changed << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
                << QVariant::fromValue(QDBusVariant(value));
        bus_.send(changed);
    }

private:
    QDBusConnection bus_;
    QThread thread_;
    FakeSettings settings_;
};

} // namespace kelvo::testing
