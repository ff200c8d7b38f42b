#!/usr/bin/python3
"""The candidate window of the desktop's input method, as a test reads it: a panel of
our own that the method shows its candidates to, instead of drawing them.

candidate_panel.py ibus    the IBus panel, on the bus IBUS_ADDRESS_FILE names
candidate_panel.py fcitx5  a KDE input panel on the session bus, which fcitx5 uses
                           before its own window

Prints one JSON line each time the shown page changes: {"page": [texts]}, [] when
no candidate is shown; "ready" once it has its name.
"""
import json
import sys

import gi
from gi.repository import Gio, GLib


def say(page):
    print(json.dumps({"page": page}, ensure_ascii=False), flush=True)


def ibus_panel():
    gi.require_version("IBus", "1.0")
    from gi.repository import IBus
    IBus.init()
    bus = IBus.Bus()
    if not bus.is_connected():
        sys.exit("no IBus daemon")
    panel = IBus.PanelService.new(bus.get_connection())
    shown = {"table": None, "visible": False}

    def tell():
        table = shown["table"]
        if not shown["visible"] or table is None:
            return say([])
        size = max(1, table.get_page_size())
        first = table.get_cursor_pos() // size * size
        count = table.get_number_of_candidates()
        say([table.get_candidate(i).get_text() for i in range(first, min(first + size, count))])

    def update(_service, table, visible):
        shown.update(table=table, visible=visible)
        tell()

    def visibility(visible):
        def changed(_service):
            shown["visible"] = visible
            tell()
        return changed

    panel.connect("update-lookup-table", update)
    panel.connect("show-lookup-table", visibility(True))
    panel.connect("hide-lookup-table", visibility(False))
    if bus.request_name(IBus.SERVICE_PANEL, 0) != 1:
        sys.exit("another IBus panel runs")
    print("ready", flush=True)
    GLib.MainLoop().run()


KIMPANEL2 = """<node><interface name="org.kde.impanel2">
<method name="SetSpotRect"><arg type="i"/><arg type="i"/><arg type="i"/><arg type="i"/></method>
<method name="SetRelativeSpotRect"><arg type="i"/><arg type="i"/><arg type="i"/><arg type="i"/></method>
<method name="SetRelativeSpotRectV2"><arg type="i"/><arg type="i"/><arg type="i"/><arg type="i"/>
<arg type="d"/></method>
<method name="SetLookupTable"><arg type="as"/><arg type="as"/><arg type="as"/><arg type="b"/>
<arg type="b"/><arg type="i"/><arg type="i"/></method>
</interface></node>"""


def fcitx5_panel():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    shown = {"page": [], "visible": False}

    def tell():
        say(shown["page"] if shown["visible"] else [])

    def called(_conn, _sender, _path, _interface, method, params, invocation):
        if method == "SetLookupTable":
            shown["page"] = list(params.unpack()[1])
            tell()
        invocation.return_value(None)

    def signal(_conn, _sender, _path, _interface, name, params):
        if name == "ShowLookupTable":
            shown["visible"] = params.unpack()[0]
            tell()

    bus.register_object("/org/kde/impanel", Gio.DBusNodeInfo.new_for_xml(KIMPANEL2).interfaces[0],
                        called, None, None)
    bus.signal_subscribe(None, "org.kde.kimpanel.inputmethod", None, None, None,
                         Gio.DBusSignalFlags.NONE, signal)

    def acquired(conn, _name):
        conn.emit_signal(None, "/org/kde/impanel", "org.kde.impanel", "PanelCreated", None)
        conn.emit_signal(None, "/org/kde/impanel", "org.kde.impanel2", "PanelCreated2", None)
        print("ready", flush=True)

    Gio.bus_own_name_on_connection(bus, "org.kde.impanel", Gio.BusNameOwnerFlags.NONE, acquired,
                                   lambda *_: sys.exit("the KDE input panel's name is taken"))
    GLib.MainLoop().run()


if __name__ == "__main__":
    {"ibus": ibus_panel, "fcitx5": fcitx5_panel}[sys.argv[1]]()
