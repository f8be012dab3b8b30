// The program entry: answers command-line options, picks the Qt platform, creates the
// application and installs the desktop platform, then runs the program.
#include "app/TAppLayout.h"
#include "app/TProgram.h"
#include "app/TTranslations.h"
#include "cli/CommandLine.h"
#include "platform/desktop/TDesktopPlatform.h"
#include "platform/desktop/TEndSignalWatch.h"

#include <QApplication>
#include <QLocale>

#include <csignal>

int main(int argc, char** argv) {
  // Under a file-size limit a write past it then fails with EFBIG, which every save reports,
  // instead of the signal ending the program with the user's settings unsaved.
  std::signal(SIGXFSZ, SIG_IGN);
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
  TDesktopPlatform Desktop;
  // A logout, kill or Ctrl+C ends the program through its quit path.
  const TEndSignalWatch EndSignals(Desktop.Messages);
  // Before any window exists, so that every text is made in the user's language.
  const TAppLayout Layout =
      TAppLayout::Find(Platform().Desktop->ExecutablePath(), Platform().Desktop->UserConfigFolder(),
                       Platform().Desktop->UserDataFolder());
  const TTranslations Translations(Layout.AppDir + QStringLiteral("translations/"),
                                   QLocale::system().uiLanguages());
  return RunProgram(App, Translations.Language());
}
