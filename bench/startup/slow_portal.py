#!/usr/bin/python3
"""A desktop portal that is slow to answer: its Settings.Read of the colour scheme replies
(dark) only after the seconds given (default 2), as a portal still starting on a busy
machine does. Owns its name on the session bus; prints "ready" once it has it.
"""
import sys

from gi.repository import Gio, GLib

SETTINGS = """
<node><interface name="org.freedesktop.portal.Settings">
  <method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/>
    <arg type="v" direction="out"/></method>
  <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
</interface></node>
"""
DELAY_MS = int(float(sys.argv[1] if len(sys.argv) > 1 else 2) * 1000)


def call(_connection, _sender, _path, _interface, method, _arguments, invocation):
    if method != "Read":
        return invocation.return_dbus_error("org.freedesktop.DBus.Error.UnknownMethod", method)
    dark = GLib.Variant("(v)", (GLib.Variant("v", GLib.Variant("u", 1)),))
    GLib.timeout_add(DELAY_MS, lambda: invocation.return_value(dark) and False)


def acquired(_connection, _name):
    print("ready", flush=True)


bus = Gio.bus_get_sync(Gio.BusType.SESSION)
bus.register_object("/org/freedesktop/portal/desktop",
                    Gio.DBusNodeInfo.new_for_xml(SETTINGS).interfaces[0], call)
Gio.bus_own_name_on_connection(bus, "org.freedesktop.portal.Desktop",
                               Gio.BusNameOwnerFlags.NONE, acquired, None)
GLib.MainLoop().run()
