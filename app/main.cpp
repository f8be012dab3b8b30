// The program entry: answers command-line options, picks the Qt platform, creates the
// application and installs the system's platform, then runs the program.
#include "app/TProgram.h"
#include "base/SystemLayout.h"
#include "base/TTranslations.h"
#include "cli/CommandLine.h"
#include "platform/Platform.h"
#include "platform/SystemPlatform.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
  TSystemPlatform::PrepareProcess();
  // --help, --version and their kind need no display and leave a running instance alone.
  if (const std::optional<int> ExitCode = RunCommandLine(argc, argv)) {
    return *ExitCode;
  }
  // Activity, cursor and window-in-front services need X11: on a Wayland session the program
  // runs through XWayland, unless the user chose a Qt platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
      !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  QApplication App(argc, argv);
  const TSystemPlatform System;
  // Before any window exists, so that every text is made in the user's language.
  const TAppLayout Layout =
      SystemLayout(Platform().Desktop->ExecutablePath(), Platform().Desktop->UserConfigFolder(),
                   Platform().Desktop->UserDataFolder());
  const TTranslations Translations(Layout.AppDir + QStringLiteral("translations/"),
                                   QLocale::system().uiLanguages());
  return RunProgram(App, Translations.Language());
}
