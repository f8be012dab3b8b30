#!/usr/bin/env python3
"""A stand-in for GNOME Shell's idle monitor on the session bus, for tests where GNOME Shell
cannot run: org.gnome.Mutter.IdleMonitor on /org/gnome/Mutter/IdleMonitor/Core with
GetIdletime, AddIdleWatch, AddUserActiveWatch, RemoveWatch and the WatchFired signal, sent to
the watch's owner as the Shell does. The user's input is what a test reports through
test.IdleMonitorStandIn.Input; WatchCount tells how many watches are held, Quit ends it."""
import time

import dbus
import dbus.lowlevel
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.gnome.Mutter.IdleMonitor"
PATH = "/org/gnome/Mutter/IdleMonitor/Core"
IFACE = "org.gnome.Mutter.IdleMonitor"
TEST_IFACE = "test.IdleMonitorStandIn"


class Monitor(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.bus = bus
        self.last_input = time.monotonic()
        self.next_id = 1
        self.idle = {}  # id -> [owner, interval in ms, timeout source or None]
        self.active = {}  # id -> owner
        bus.add_signal_receiver(self.owner_changed, "NameOwnerChanged",
                                "org.freedesktop.DBus", "org.freedesktop.DBus")

    def idletime(self):
        return int((time.monotonic() - self.last_input) * 1000)

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def fire(self, owner, watch):
        message = dbus.lowlevel.SignalMessage(PATH, IFACE, "WatchFired")
        message.set_destination(owner)
        message.append(dbus.UInt32(watch))
        self.bus.send_message(message)

    # An idle watch fires once when the idle time reaches its interval, and again only after
    # the next input.
    def arm(self, watch):
        entry = self.idle[watch]
        if entry[2] is not None:
            GLib.source_remove(entry[2])

        def due():
            if watch in self.idle:
                self.idle[watch][2] = None
                self.fire(self.idle[watch][0], watch)
            return False

        entry[2] = GLib.timeout_add(max(0, entry[1] - self.idletime()), due)

    def drop(self, watch):
        entry = self.idle.pop(watch, None)
        if entry and entry[2] is not None:
            GLib.source_remove(entry[2])
        self.active.pop(watch, None)

    def owner_changed(self, name, old, new):
        if old and not new:
            for watch in [w for w, e in self.idle.items() if e[0] == old]:
                self.drop(watch)
            for watch in [w for w, o in self.active.items() if o == old]:
                self.drop(watch)

    @dbus.service.method(IFACE, out_signature="t")
    def GetIdletime(self):
        return dbus.UInt64(self.idletime())

    @dbus.service.method(IFACE, in_signature="t", out_signature="u", sender_keyword="sender")
    def AddIdleWatch(self, interval, sender=None):
        watch = self.new_id()
        self.idle[watch] = [sender, int(interval), None]
        if self.idletime() < interval:
            self.arm(watch)
        return dbus.UInt32(watch)

    @dbus.service.method(IFACE, out_signature="u", sender_keyword="sender")
    def AddUserActiveWatch(self, sender=None):
        watch = self.new_id()
        self.active[watch] = sender
        return dbus.UInt32(watch)

    @dbus.service.method(IFACE, in_signature="u")
    def RemoveWatch(self, watch):
        self.drop(int(watch))

    @dbus.service.signal(IFACE, signature="u")
    def WatchFired(self, watch):
        pass

    @dbus.service.method(TEST_IFACE)
    def Input(self):
        self.last_input = time.monotonic()
        for watch, owner in list(self.active.items()):
            del self.active[watch]
            self.fire(owner, watch)
        for watch in list(self.idle):
            self.arm(watch)

    @dbus.service.method(TEST_IFACE)
    def Quit(self):
        # Leaves the bus, as a Shell that ends does, once the answer is out.
        GLib.idle_add(self.loop.quit)

    @dbus.service.method(TEST_IFACE, out_signature="u")
    def WatchCount(self):
        return dbus.UInt32(len(self.idle) + len(self.active))


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    monitor = Monitor(bus)
    monitor.loop = GLib.MainLoop()
    # The name comes last, so that whoever sees it finds the object there.
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    monitor.loop.run()
    del monitor, name


if __name__ == "__main__":
    main()
