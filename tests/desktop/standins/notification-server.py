#!/usr/bin/env python3
"""A stand-in desktop notification server on the session bus, for tests: the server side of
org.freedesktop.Notifications (Notify, CloseNotification, GetCapabilities,
GetServerInformation, the signals ActionInvoked and NotificationClosed). The test plays the
user through test.NotificationStandIn: Shown tells the notice showing, Choose invokes one of its
actions, Dismiss closes it as the user's click would, Quit ends the server. With a file name as
its argument it also appends one line per Notify call there: the time in ms on the clock of the
program's tick count (CLOCK_BOOTTIME), the summary, the body and the action labels, separated by
tabs."""
import sys
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
IFACE = "org.freedesktop.Notifications"
TEST_IFACE = "test.NotificationStandIn"


class Server(dbus.service.Object):
    def __init__(self, bus, log):
        super().__init__(bus, PATH)
        self.log = log
        self.next_id = 1
        self.shown = None  # id, icon, summary, body, [keys], [labels], timeout

    @dbus.service.method(IFACE, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        nid = int(replaces) or self.next_id
        if not replaces:
            self.next_id += 1
        keys = [str(a) for a in actions[0::2]]
        labels = [str(a) for a in actions[1::2]]
        self.shown = (nid, str(icon), str(summary), str(body), keys, labels, int(timeout))
        if self.log:
            now = int(time.clock_gettime(time.CLOCK_BOOTTIME) * 1000)
            with open(self.log, "a", encoding="utf-8") as out:
                out.write("%d\t%s\t%s\t%s\n" % (now, summary, body, "|".join(labels)))
        return dbus.UInt32(nid)

    @dbus.service.method(IFACE, in_signature="u")
    def CloseNotification(self, nid):
        if self.shown and self.shown[0] == nid:
            self.shown = None
            self.NotificationClosed(dbus.UInt32(nid), dbus.UInt32(3))

    @dbus.service.method(IFACE, out_signature="as")
    def GetCapabilities(self):
        return ["actions", "body"]

    @dbus.service.method(IFACE, out_signature="ssss")
    def GetServerInformation(self):
        return ("stand-in", "tests", "1", "1.2")

    @dbus.service.signal(IFACE, signature="us")
    def ActionInvoked(self, nid, key):
        pass

    @dbus.service.signal(IFACE, signature="uu")
    def NotificationClosed(self, nid, reason):
        pass

    # The notice showing: id (0 when none), icon, summary, body, action keys, labels, timeout.
    @dbus.service.method(TEST_IFACE, out_signature="usssasasi")
    def Shown(self):
        if not self.shown:
            return (dbus.UInt32(0), "", "", "", dbus.Array([], "s"), dbus.Array([], "s"), 0)
        nid, icon, summary, body, keys, labels, timeout = self.shown
        return (dbus.UInt32(nid), icon, summary, body, dbus.Array(keys, "s"),
                dbus.Array(labels, "s"), timeout)

    @dbus.service.method(TEST_IFACE, in_signature="s")
    def Choose(self, key):
        if self.shown:
            nid = self.shown[0]
            self.ActionInvoked(dbus.UInt32(nid), key)

    @dbus.service.method(TEST_IFACE)
    def Dismiss(self):
        if self.shown:
            nid = self.shown[0]
            self.shown = None
            self.NotificationClosed(dbus.UInt32(nid), dbus.UInt32(2))

    @dbus.service.method(TEST_IFACE)
    def Quit(self):
        GLib.idle_add(LOOP.quit)


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
BUS = dbus.SessionBus()
SERVER = Server(BUS, sys.argv[1] if len(sys.argv) > 1 else None)
OWNED = dbus.service.BusName(NAME, BUS, do_not_queue=True)
LOOP = GLib.MainLoop()
LOOP.run()
