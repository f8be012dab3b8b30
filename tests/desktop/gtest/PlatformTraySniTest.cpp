// The tray icon through a StatusNotifierItem host. Run by platform_tray_sni.sh inside its own
// session bus (the choice between XEmbed and StatusNotifierItem is made once per process); a
// second process plays the watcher and host. An activation reaches the window as one click,
// NIN_SELECT.
#include "PlatformTestSupport.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QFile>
#include <QWidget>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

class TWatcher : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
  Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
  Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)
  Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)
public:
  bool IsStatusNotifierHostRegistered() const { return true; }
  int ProtocolVersion() const { return 0; }
  QStringList RegisteredStatusNotifierItems() const { return Items; }
  QStringList Items;
public slots:
  void RegisterStatusNotifierItem(const QString& AService, const QDBusMessage& AMessage) {
    // Qt registers either its bus name or an object path; both live at the caller.
    Items << (AService.startsWith(QLatin1Char('/')) ? AMessage.service() + AService : AService);
    std::printf("item=%s\n", Items.back().toUtf8().constData());
    std::fflush(stdout);
  }
  void RegisterStatusNotifierHost(const QString&) {}
};

// The watcher and host, until the test has finished with it.
TEST(PlatformTraySni, DISABLED_Watcher) {
  QDBusConnection Bus = QDBusConnection::sessionBus();
  ASSERT_TRUE(Bus.isConnected()) << "run inside tests/desktop/private-bus";
  TWatcher Watcher;
  ASSERT_TRUE(
      Bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &Watcher,
                         QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
  ASSERT_TRUE(Bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
  WaitFor([] { return QFile::exists(qEnvironmentVariable("MV_SNI_DONE")); }, 60000);
}

TEST(PlatformTraySni, DISABLED_ActivationIsOneClickAndContextTheRightButton) {
  QDBusConnection Bus = QDBusConnection::sessionBus();
  ASSERT_TRUE(Bus.isConnected()) << "run inside tests/desktop/private-bus";
  ASSERT_TRUE(WaitFor(
      [&Bus] {
        return Bus.interface()
            ->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"))
            .value();
      },
      WaitLimitMs));
  ASSERT_TRUE(TDesktopTray::StatusNotifierHostPresent());
  QDBusInterface Watcher(QStringLiteral("org.kde.StatusNotifierWatcher"),
                         QStringLiteral("/StatusNotifierWatcher"),
                         QStringLiteral("org.kde.StatusNotifierWatcher"), Bus);
  const auto Items = [&Watcher] {
    return Watcher.property("RegisteredStatusNotifierItems").toStringList();
  };

  QWidget Window;
  std::vector<std::intptr_t> Events;
  const TWindowHandle Handle = Desktop().Messages.RegisterWindow(
      &Window, [&Events](const TMessage& AMsg) { Events.push_back(AMsg.LParam); });
  ASSERT_TRUE(Desktop().Tray.Add(Handle, WM_USER + 51, QIcon(), QStringLiteral("Mirovale")));
  ASSERT_TRUE(WaitFor([&Items] { return !Items().isEmpty(); }, WaitLimitMs));

  QString Service = Items().front();
  QString Path = QStringLiteral("/StatusNotifierItem");
  if (const qsizetype Slash = Service.indexOf(QLatin1Char('/')); Slash > 0) {
    Path = Service.mid(Slash);
    Service = Service.left(Slash);
  }
  // The item lives in this process: plain asynchronous calls, no introspection of ourselves.
  const auto Call = [&](const char* AMethod) {
    QDBusMessage Message = QDBusMessage::createMethodCall(
        Service, Path, QStringLiteral("org.kde.StatusNotifierItem"), QString::fromLatin1(AMethod));
    Message << 10 << 10;
    Bus.asyncCall(Message);
  };
  Call("Activate");
  ASSERT_TRUE(WaitFor([&Events] { return !Events.empty(); }, WaitLimitMs));
  Spin(200);
  EXPECT_EQ(Events, (std::vector<std::intptr_t>{NIN_SELECT}));
  Events.clear();
  Call("ContextMenu");
  ASSERT_TRUE(WaitFor([&Events] { return !Events.empty(); }, WaitLimitMs));
  EXPECT_EQ(Events, (std::vector<std::intptr_t>{WM_RBUTTONDOWN}));
  Desktop().Tray.Delete();
  Desktop().Messages.UnregisterWindow(Handle);
}

} // namespace

#include "PlatformTraySniTest.moc"
