#include "ScreenWaits.h"

#include "PlatformTestSupport.h"
#include "platform/Platform.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow.h>

QImage Screenshot(const char* AFolderVariable, const QString& AName) {
  const QString Dir = qEnvironmentVariable(AFolderVariable, QDir::tempPath());
  QDir().mkpath(Dir);
  const QString File = Dir + QLatin1Char('/') + AName + QStringLiteral(".png");
  // An import that fails or is cut short leaves no file, never the screen of an earlier shot.
  QFile::remove(File);
  RunTool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), File});
  return QImage(File).convertToFormat(QImage::Format_RGB32);
}

QImage ScreenshotWhen(const char* AFolderVariable, const QString& AName,
                      const std::function<bool(const QImage&)>& AShows, int ALimitMs) {
  const QDeadlineTimer Deadline(ALimitMs);
  for (;;) {
    QImage Shot = Screenshot(AFolderVariable, AName);
    // The deadline is tested after the shot, so even a zero limit yields one attempt. A null image
    // never reaches AShows, but can be returned at the deadline.
    if ((!Shot.isNull() && AShows(Shot)) || Deadline.hasExpired()) {
      return Shot;
    }
    // Lets the program paint what it has been asked to.
    Spin(50);
  }
}

namespace {

QPoint ServerOrigin(const QString& AId) {
  const QString Info = RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), AId});
  const QRegularExpression X(QStringLiteral("Absolute upper-left X:\\s*(-?\\d+)"));
  const QRegularExpression Y(QStringLiteral("Absolute upper-left Y:\\s*(-?\\d+)"));
  const auto MX = X.match(Info);
  const auto MY = Y.match(Info);
  if (!MX.hasMatch() || !MY.hasMatch()) {
    // INT_MIN marks failure because zero and negative coordinates are real positions.
    return {INT_MIN, INT_MIN};
  }
  return {MX.captured(1).toInt(), MY.captured(1).toInt()};
}

bool Managed(const QString& AId) {
  const QString State =
      RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), AId, QStringLiteral("WM_STATE"),
                                        QStringLiteral("_NET_FRAME_EXTENTS")});
  // Without the property xprop prints no "=" after the name, so this text proves the extents are
  // set.
  return State.contains(QStringLiteral("window state: Normal")) &&
         State.contains(QStringLiteral("_NET_FRAME_EXTENTS(CARDINAL) ="));
}

} // namespace

QRect ServerFrame(const QWidget& AWindow) {
  const QString Id = QString::number(AWindow.winId());
  const QPoint Origin = ServerOrigin(Id);
  const QString Info = RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), Id});
  const auto Width = QRegularExpression(QStringLiteral("Width:\\s*(\\d+)")).match(Info);
  const auto Height = QRegularExpression(QStringLiteral("Height:\\s*(\\d+)")).match(Info);
  // left, right, top, bottom
  const auto Extents =
      QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"))
          .match(RunTool(QStringLiteral("xprop"),
                         {QStringLiteral("-id"), Id, QStringLiteral("_NET_FRAME_EXTENTS")}));
  if (Origin.x() == INT_MIN || !Width.hasMatch() || !Height.hasMatch() || !Extents.hasMatch()) {
    return {};
  }
  const auto Extent = [&Extents](int AIndex) { return Extents.captured(AIndex).toInt(); };
  // A client area at 105,130 of 300x200 with extents 5, 5, 30, 5 gives a frame at 100,100 of
  // 310x235.
  return QRect(Origin.x() - Extent(1), Origin.y() - Extent(3),
               Width.captured(1).toInt() + Extent(1) + Extent(2),
               Height.captured(1).toInt() + Extent(3) + Extent(4));
}

QPoint NativeOrigin(const QWidget& AWindow) {
  const QWindow* Handle = AWindow.windowHandle();
  // The platform window's geometry is in device pixels, as xwininfo's is; mapToGlobal is scaled.
  return Handle && Handle->handle() ? Handle->handle()->geometry().topLeft()
                                    : AWindow.mapToGlobal(QPoint(0, 0));
}

bool WaitManaged(QWidget& AWindow, int ALimitMs) {
  // winId creates the native window if there is none yet.
  const QString Id = QString::number(AWindow.winId());
  return WaitFor([&] { return Managed(Id) && ServerOrigin(Id) == NativeOrigin(AWindow); },
                 ALimitMs);
}

TAppearances::TAppearances(const QWidget& AWindow) : FId(QString::number(AWindow.winId())) {}

std::optional<std::int64_t> TAppearances::After(std::int64_t AAt, int ALimitMs) {
  return WaitTimeAfter(
      [this] {
        Sample();
        return FTimes;
      },
      AAt, ALimitMs);
}

bool TAppearances::WaitGone(int ALimitMs) {
  return WaitFor([this] { return !Sample(); }, ALimitMs);
}

bool TAppearances::Sample() {
  const bool Viewable = RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), FId})
                            .contains(QStringLiteral("Map State: IsViewable"));
  if (Viewable && !FViewable) {
    FTimes.push_back(Platform().Timers->TickCount());
  }
  FViewable = Viewable;
  return Viewable;
}
