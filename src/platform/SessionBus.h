#pragma once
// The desktop session's D-Bus. A session without one (a window manager started by hand, a
// terminal, xvfb-run) gets none from Kelvo: libdbus would otherwise start a bus through X11
// ("autolaunch") for the first program part that asks (Qt's menu bar and accessibility
// ask), the bus would start the desktop's services, and they all outlive Kelvo.

#include <QDBusConnection>

namespace kelvo::platform {

// Whether the session has a bus: an address is given, or the user's bus is where libdbus
// looks for it.
bool sessionHasBus();
// When the session has no bus, turns libdbus's autolaunch off for this process (and what it
// starts). Called first thing, before anything opens the bus.
void refuseBusAutolaunch();
// The session's bus, or a connection to none.
QDBusConnection sessionBusIfAny();

} // namespace kelvo::platform
