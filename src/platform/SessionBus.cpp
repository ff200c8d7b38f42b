/*
 * Decides from the environment whether a session bus exists; when none does, it points libdbus at
 * an address that connects nowhere, so later opens fail instead of autolaunching.
 */
#include "SessionBus.h"

#include <QFileInfo>

namespace kelvo::platform {
namespace {

constexpr char kAddressVariable[] = "DBUS_SESSION_BUS_ADDRESS";
// libdbus's address that connects nowhere, at once.
constexpr char kNoBus[] = "disabled:";

} // namespace

bool sessionHasBus() {
    const QByteArray address = qgetenv(kAddressVariable);
    // A given address counts unless it is the disabled one that refuseBusAutolaunch writes, so
    // checks after that call still find no bus.
    if (!address.isEmpty()) return address != kNoBus;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

void refuseBusAutolaunch() {
    if (!sessionHasBus()) qputenv(kAddressVariable, kNoBus);
}

QDBusConnection sessionBusIfAny() {
    if (!sessionHasBus()) return QDBusConnection(QStringLiteral("kelvo-no-session-bus"));
    return QDBusConnection::sessionBus();
}

} // namespace kelvo::platform
