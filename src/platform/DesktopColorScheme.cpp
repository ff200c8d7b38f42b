#include "DesktopColorScheme.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusVariant>

namespace kelvo::platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
// A portal that does not answer soon does not hold up the window.
constexpr int kReadTimeoutMs = 300;

// The portal's Read wraps the value in one variant more than its signal does.
std::optional<std::uint32_t> schemeOf(QVariant value) {
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    if (!ok) return std::nullopt;
    return scheme;
}

} // namespace

DesktopColorScheme::DesktopColorScheme(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    if (!bus_.isConnected()) return;
    bus_.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                 SLOT(settingChanged(QDBusMessage)));
    QDBusMessage read =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << kGroup << kKey;
    const QDBusMessage reply = bus_.call(read, QDBus::Block, kReadTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        scheme_ = schemeOf(reply.arguments().constFirst());
    } else if (reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.NoReply")) {
        // A portal slow to answer (a busy machine, a portal still starting): its answer
        // is taken when it comes, and the look follows then.
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(read), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* call) {
                    const QDBusMessage late = call->reply();
                    call->deleteLater();
                    if (late.type() != QDBusMessage::ReplyMessage || late.arguments().isEmpty())
                        return;
                    const std::optional<std::uint32_t> scheme =
                        schemeOf(late.arguments().constFirst());
                    if (scheme == scheme_) return;
                    scheme_ = scheme;
                    emit changed();
                });
    }
}

void DesktopColorScheme::settingChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 3 || arguments[0].toString() != kGroup ||
        arguments[1].toString() != kKey)
        return;
    const std::optional<std::uint32_t> scheme = schemeOf(arguments[2]);
    if (scheme == scheme_) return;
    scheme_ = scheme;
    emit changed();
}

} // namespace kelvo::platform
