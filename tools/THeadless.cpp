#include "THeadless.h"

#include "base/SystemLayout.h"
#include "base/TAppLayout.h"

#include <QFileInfo>
#include <QLocale>
#include <cstdio>

namespace {

// Qt's own notes (what the offscreen platform cannot do, a missing runtime folder) are not for
// the tool's reader; only a fatal one is kept.
void DropQtNotes(QtMsgType AType, const QMessageLogContext&, const QString& AText) {
  if (AType == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", qPrintable(AText));
  }
}

bool UseOffscreen() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(DropQtNotes);
  return true;
}

} // namespace

THeadless::THeadless()
    : FOffscreen(UseOffscreen()), App(FArgc, FArgv),
      Language(LayoutDir() + QStringLiteral("translations/"), QLocale::system().uiLanguages()) {}

QString THeadless::LayoutDir() {
  return TAppLayout::Find(QCoreApplication::applicationFilePath(), QString()).AppDir;
}

QString THeadless::FindScript(const QString& AArgument) {
  if (QFileInfo::exists(AArgument) || AArgument.contains(u'/')) {
    return AArgument;
  }
  const TAppLayout Layout = RunningLayout();
  for (const QString& Folder : {Layout.UserScriptDir, Layout.AppDir + QStringLiteral("Script/")}) {
    if (!Folder.isEmpty() && QFileInfo(Folder + AArgument).isFile()) {
      return Folder + AArgument;
    }
  }
  return AArgument;
}

QString THeadless::LayoutImageDir() {
  return LayoutDir() + QStringLiteral("Image/");
}
