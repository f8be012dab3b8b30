/*
 * Starts an xterm under a title that carries this process's id, looks up its window id by that
 * title, then has it activated and made full screen. The constructor runs these steps in order,
 * because activation and the later property queries need the id. Destroying the object ends the
 * xterm.
 */
#include "FullScreenXterm.h"

#include "PlatformTestSupport.h"

#include <QCoreApplication>

TFullScreenXterm::TFullScreenXterm(const QString& ATitle)
    : FTitle(ATitle + QStringLiteral("-%1").arg(QCoreApplication::applicationPid())) {
  FProcess.start(QStringLiteral("xterm"), {QStringLiteral("-title"), FTitle});
  FId = RunTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                            QStringLiteral("--name"), FTitle});
  // Without an id nothing can be activated or queried, so FShown stays false and the caller sees
  // it through Shown().
  if (FId.isEmpty()) {
    return;
  }
  RunTool(QStringLiteral("xdotool"),
          {QStringLiteral("windowactivate"), QStringLiteral("--sync"), FId});
  RunTool(QStringLiteral("wmctrl"),
          {QStringLiteral("-r"), FTitle, QStringLiteral("-b"), QStringLiteral("add,fullscreen")});
  // The tools' return does not prove the new state, so both conditions are polled together.
  FShown = WaitFor(
      [&] {
        return Property("_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")) &&
               Desktop().Desktop.GetForegroundWindow() == FId.toULongLong();
      },
      WaitLimitMs);
}

TFullScreenXterm::~TFullScreenXterm() {
  FProcess.kill();
  FProcess.waitForFinished(5000);
}

QString TFullScreenXterm::Property(const char* AProperty) const {
  return RunTool(QStringLiteral("xprop"),
                 {QStringLiteral("-id"), FId, QString::fromLatin1(AProperty)});
}

void TFullScreenXterm::LeaveFullScreen() {
  RunTool(QStringLiteral("wmctrl"), {QStringLiteral("-r"), FTitle, QStringLiteral("-b"),
                                     QStringLiteral("remove,fullscreen")});
}
