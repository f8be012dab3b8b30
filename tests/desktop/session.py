"""What a desktop session's tests see and do through the session's own services (MV_DESKTOP
names the desktop: gnome or kde). Run by the system's Python, which has the dbus module.

  shoot FILE             the screen as the user sees it, as a PNG (GNOME Shell's or KWin's
                         screenshot service)
  item                   the tray entries registered with the StatusNotifierWatcher, one a line
  menu ENTRY             the labels of the entry's menu in order, "-" for a separator
  click ENTRY LABEL      a click on the menu item, as the shell sends it
  tip ENTRY              the text of the entry's tool tip
  type COUNT MS          on GNOME: COUNT presses of "a", one every MS milliseconds
  key KEYSYM             on GNOME: a press and release of the X keysym (0xff1b is Escape)
  notifier               the pid of the owner of org.freedesktop.Notifications
  window                 a native Wayland window (GTK) with a text field that has the keyboard;
                         prints "shown" once the compositor shows it
  fullscreen             a GTK window (Wayland or X, as GDK_BACKEND says) in full screen; prints
                         "full" once it is, leaves full screen on SIGUSR1 and prints "windowed"
  about-source           the About box's activity source line, as assistive tools read it
  cast                   a screen cast of the monitor (org.gnome.Mutter.ScreenCast); prints
                         "node NAME" (its PipeWire node) once its stream is there, stops the cast
                         on SIGTERM
"""
import json
import os
import subprocess
import sys
import time

import dbus

BUS = dbus.SessionBus()


def shoot(path):
    if os.environ.get("MV_DESKTOP") == "gnome":
        # The Shell lets only the owner of this name take screenshots.
        BUS.request_name("org.gnome.Screenshot")
        shell = dbus.Interface(BUS.get_object("org.gnome.Shell.Screenshot",
                                              "/org/gnome/Shell/Screenshot"),
                               "org.gnome.Shell.Screenshot")
        ok, _ = shell.Screenshot(False, False, path)
        if not ok:
            sys.exit("the Shell took no screenshot")
        return
    kwin = dbus.Interface(BUS.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"),
                          "org.kde.KWin.ScreenShot2")
    read, write = os.pipe()
    result = kwin.CaptureWorkspace({"native-resolution": True}, dbus.types.UnixFd(write))
    os.close(write)
    raw = path + ".bgra"
    with open(raw, "wb") as out:
        while True:
            chunk = os.read(read, 1 << 20)
            if not chunk:
                break
            out.write(chunk)
    width, height, stride = int(result["width"]), int(result["height"]), int(result["stride"])
    if stride != width * 4:
        sys.exit("unexpected stride %d" % stride)
    # QImage's 32-bit formats lie in memory as B, G, R, A.
    subprocess.run(["convert", "-size", "%dx%d" % (width, height), "-depth", "8",
                    "bgra:" + raw, "-alpha", "off", path], check=True)
    os.remove(raw)


def items():
    watcher = BUS.get_object("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher")
    return [str(i) for i in watcher.Get("org.kde.StatusNotifierWatcher",
                                        "RegisteredStatusNotifierItems",
                                        dbus_interface="org.freedesktop.DBus.Properties")]


def item_of(entry):
    # A watcher lists an entry as "service/path" (Plasma) or "service@/path" (AppIndicator).
    if "@" in entry:
        service, path = entry.split("@", 1)
    else:
        service, _, path = entry.partition("/")
        path = "/" + path
    return service, BUS.get_object(service, path or "/StatusNotifierItem")


def menu_of(entry):
    service, item = item_of(entry)
    menu = item.Get("org.kde.StatusNotifierItem", "Menu",
                    dbus_interface="org.freedesktop.DBus.Properties")
    return dbus.Interface(BUS.get_object(service, menu), "com.canonical.dbusmenu")


def labels(menu):
    found = []

    def walk(children):
        for ident, props, sub in children:
            if props.get("type") == "separator":
                found.append(("-", int(ident)))
            elif "label" in props:
                found.append((str(props["label"]), int(ident)))
            walk(sub)

    walk(menu.GetLayout(0, -1, [])[1][2])
    return found


def remote_desktop():
    desk = dbus.Interface(BUS.get_object("org.gnome.Mutter.RemoteDesktop",
                                         "/org/gnome/Mutter/RemoteDesktop"),
                          "org.gnome.Mutter.RemoteDesktop")
    session = dbus.Interface(BUS.get_object("org.gnome.Mutter.RemoteDesktop",
                                            desk.CreateSession()),
                             "org.gnome.Mutter.RemoteDesktop.Session")
    session.Start()
    return session


def press(session, keysym):
    session.NotifyKeyboardKeysym(dbus.UInt32(keysym), True)
    session.NotifyKeyboardKeysym(dbus.UInt32(keysym), False)


def fullscreen():
    import signal
    import gi
    gi.require_version("Gdk", "3.0")
    gi.require_version("Gtk", "3.0")
    from gi.repository import GLib, Gdk, Gtk
    window = Gtk.Window(title="Full screen")
    window.set_default_size(600, 200)

    def state_changed(_, event):
        if event.changed_mask & Gdk.WindowState.FULLSCREEN:
            full = event.new_window_state & Gdk.WindowState.FULLSCREEN
            print("full" if full else "windowed", flush=True)

    window.connect("window-state-event", state_changed)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, lambda: window.unfullscreen())
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, Gtk.main_quit)
    window.fullscreen()
    window.show_all()
    window.present()
    Gtk.main()


def about_source():
    import pyatspi

    def walk(node):
        yield node
        for index in range(node.childCount):
            child = node.getChildAtIndex(index)
            if child is not None:
                yield from walk(child)

    end = time.monotonic() + 30
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is None or app.name != "Mirovale":
                continue
            for node in walk(app):
                if node.name.startswith("活动来源"):
                    return node.name
        time.sleep(0.1)
    sys.exit("no About box with an activity source on the accessibility bus")


def cast():
    import signal
    from dbus.mainloop.glib import DBusGMainLoop
    from gi.repository import GLib
    bus = dbus.SessionBus(private=True, mainloop=DBusGMainLoop())
    service = "org.gnome.Mutter.ScreenCast"
    screen_cast = dbus.Interface(bus.get_object(service, "/org/gnome/Mutter/ScreenCast"),
                                 "org.gnome.Mutter.ScreenCast")
    session = dbus.Interface(bus.get_object(service, screen_cast.CreateSession({})),
                             "org.gnome.Mutter.ScreenCast.Session")
    stream_path = session.RecordMonitor("", {})
    loop = GLib.MainLoop()

    def added(node_id):
        # The node's name, which a client names as its target.
        dump = json.loads(subprocess.run(["pw-dump", str(node_id)], check=True,
                                         capture_output=True).stdout)
        for item in dump:
            if item.get("id") == node_id:
                print("node", item["info"]["props"]["node.name"], flush=True)

    bus.add_signal_receiver(added, "PipeWireStreamAdded", "org.gnome.Mutter.ScreenCast.Stream",
                            service, stream_path)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
    session.Start()
    loop.run()
    session.Stop()


def main(args):
    command = args[0]
    if command == "shoot":
        shoot(args[1])
    elif command == "item":
        print("\n".join(items()))
    elif command == "menu":
        print(" ".join(label for label, _ in labels(menu_of(args[1]))))
    elif command == "click":
        menu = menu_of(args[1])
        ident = dict(labels(menu))[args[2]]
        menu.Event(ident, "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0))
    elif command == "tip":
        _, item = item_of(args[1])
        tip = item.Get("org.kde.StatusNotifierItem", "ToolTip",
                       dbus_interface="org.freedesktop.DBus.Properties")
        print(str(tip[2]) + "\n" + str(tip[3]))
    elif command == "type":
        session = remote_desktop()
        for _ in range(int(args[1])):
            press(session, 0x61)
            time.sleep(int(args[2]) / 1000)
        session.Stop()
    elif command == "key":
        session = remote_desktop()
        press(session, int(args[1], 0))
        session.Stop()
    elif command == "window":
        import gi
        gi.require_version("Gtk", "3.0")
        from gi.repository import Gtk
        window = Gtk.Window(title="Typing")
        window.add(Gtk.Entry())
        window.set_default_size(600, 200)
        window.connect("map-event", lambda *_: print("shown", flush=True))
        window.show_all()
        window.present()
        Gtk.main()
    elif command == "fullscreen":
        fullscreen()
    elif command == "about-source":
        print(about_source())
    elif command == "cast":
        cast()
    elif command == "notifier":
        bus = dbus.Interface(BUS.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus"),
                             "org.freedesktop.DBus")
        print(int(bus.GetConnectionUnixProcessID("org.freedesktop.Notifications")))
    else:
        sys.exit("unknown command " + command)


main(sys.argv[1:])
