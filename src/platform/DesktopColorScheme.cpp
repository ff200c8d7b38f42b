#include "DesktopColorScheme.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace kelvo::platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
// The schemes the portal names: none, dark, light.
constexpr std::uint32_t kMostScheme = 2;

// The portal's Read wraps the value in one variant more than its signal does. The value
// is read by its type: an integer of the schemes' range, never a string or a larger
// number cut down (2⁴⁰ + 1 is no "dark").
std::optional<std::uint32_t> schemeOf(QVariant value) {
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    switch (value.metaType().id()) {
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        if (const qulonglong scheme = value.toULongLong(); scheme <= kMostScheme)
            return static_cast<std::uint32_t>(scheme);
        return std::nullopt;
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        if (const qlonglong scheme = value.toLongLong(); scheme >= 0 && scheme <= kMostScheme)
            return static_cast<std::uint32_t>(scheme);
        return std::nullopt;
    default: return std::nullopt;
    }
}

} // namespace

DesktopColorScheme::DesktopColorScheme(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), settle_(new QTimer(this)) {
    settle_->setSingleShot(true);
    settle_->setInterval(kCoalesceMillis);
    connect(settle_, &QTimer::timeout, this, [this] { take(latest_); });
    if (!bus_.isConnected()) return;
    // Heard from whoever sends it: naming the portal would make Qt ask the bus for its owner,
    // and wait for the answer.
    bus_.connect(QString(), kPath, kInterface, QStringLiteral("SettingChanged"), this,
                 SLOT(settingChanged(QDBusMessage)));
    // A portal that starts later (with the desktop, or activated by another program) is
    // asked then.
    auto* appears =
        new QDBusServiceWatcher(kService, bus_, QDBusServiceWatcher::WatchForRegistration, this);
    connect(appears, &QDBusServiceWatcher::serviceRegistered, this, &DesktopColorScheme::read);
    read();
}

void DesktopColorScheme::read() {
    QDBusMessage read =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << kGroup << kKey;
    // Only a running portal answers: the bus is not to start one (and the services it brings,
    // which outlive Kelvo) just to read a colour. A portal that is not running gives an
    // error at once.
    read.setAutoStartService(false);
    // Never waited for: the window shows its look meanwhile and follows the answer when it
    // comes.
    auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(read), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        const QDBusMessage reply = call->reply();
        call->deleteLater();
        asked_ = true;
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            take(schemeOf(reply.arguments().constFirst()));
    });
}

void DesktopColorScheme::settingChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 3 || arguments[0].toString() != kGroup ||
        arguments[1].toString() != kKey)
        return;
    // Only noted here: the look follows once the changes have paused, or a few times a
    // second while they go on.
    latest_ = schemeOf(arguments[2]);
    if (!settle_->isActive()) settle_->start();
}

void DesktopColorScheme::take(std::optional<std::uint32_t> scheme) {
    if (scheme == scheme_) return;
    scheme_ = scheme;
    emit changed();
}

} // namespace kelvo::platform
