#!/usr/bin/env python3
"""A stand-in screen saver on the session bus, for tests: org.freedesktop.ScreenSaver on
/org/freedesktop/ScreenSaver answering GetActive with the state its first argument names
("active" or "inactive")."""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.freedesktop.ScreenSaver"


class Saver(dbus.service.Object):
    def __init__(self, bus, active):
        super().__init__(bus, "/org/freedesktop/ScreenSaver")
        self.active = active

    @dbus.service.method(NAME, out_signature="b")
    def GetActive(self):
        return self.active


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
BUS = dbus.SessionBus()
SAVER = Saver(BUS, len(sys.argv) > 1 and sys.argv[1] == "active")
OWNED = dbus.service.BusName(NAME, BUS, do_not_queue=True)
GLib.MainLoop().run()
