// Entry of every fake-platform test program: a QApplication on Qt's offscreen platform, in a
// home of its own. Nothing of the user's desktop reaches a test: the XDG folders and HOME are
// fresh and removed at the end, neither the session bus nor the system bus can be reached (so
// no service of the machine is asked or started), and no desktop session, Qt theme or fontconfig
// of the user's is in the environment.
#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void UseOwnHome(const QString& AHome) {
  const QByteArray Home = AHome.toLocal8Bit();
  qputenv("HOME", Home);
  qputenv("XDG_CONFIG_HOME", Home + "/.config");
  qputenv("XDG_DATA_HOME", Home + "/.local/share");
  qputenv("XDG_CACHE_HOME", Home + "/.cache");
  qputenv("XDG_STATE_HOME", Home + "/.local/state");
  qputenv("XDG_RUNTIME_DIR", Home);
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + Home + "/no-bus");
  qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + Home + "/no-system-bus");
  for (const char* Name :
       {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP",
        "XDG_SESSION_TYPE", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
        "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "FONTCONFIG_FILE", "FONTCONFIG_PATH",
        "WAYLAND_DISPLAY", "DISPLAY"}) {
    qunsetenv(Name);
  }
}

} // namespace

int main(int argc, char** argv) {
  QTemporaryDir Home;
  if (!Home.isValid()) {
    return 2;
  }
  UseOwnHome(Home.path());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  App.setApplicationName(QStringLiteral("Mirovale"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
