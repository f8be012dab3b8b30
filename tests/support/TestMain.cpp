// Entry of every fake-platform test program: a QApplication on Qt's offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  App.setApplicationName(QStringLiteral("Mirovale"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
