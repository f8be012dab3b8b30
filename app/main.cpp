// The program entry: answers command-line options, picks the Qt platform, creates the
// application and installs the desktop platform, then runs the program.
#include "app/TProgram.h"
#include "cli/CommandLine.h"
#include "platform/desktop/TDesktopPlatform.h"

#include <QApplication>

int main(int argc, char** argv) {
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
  return RunProgram(App);
}
