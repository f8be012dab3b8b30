// The floor of an idle tray program: a bare Qt application with one tray icon and nothing else.
// bench/idle.sh measures it beside the program.
//   bare_tray ICON_FILE
#include <QApplication>
#include <QIcon>
#include <QSystemTrayIcon>

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QSystemTrayIcon Tray(QIcon(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString()));
  Tray.show();
  return QApplication::exec();
}
