// Entry of the desktop suite: a QApplication on the X server of the test's xrun, with the desktop
// platform installed.
#include "platform/desktop/TDesktopPlatform.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication App(argc, argv);
  App.setApplicationName(QStringLiteral("Mirovale"));
  TDesktopPlatform Desktop;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
