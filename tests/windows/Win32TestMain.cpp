// Entry of the Win32 suite: a QApplication with the Win32 platform installed and the program's
// texts as a Chinese locale shows them. With --hold-mutex NAME it is instead the other process
// of the instance cases: it takes the name and holds it until it is killed.
#include "platform/win32/TWin32Platform.h"

#include "base/TTranslations.h"

#include <QApplication>
#include <cstring>
#include <gtest/gtest.h>

#include "platform/win32/Win32.h"

namespace {
TWin32Platform* GWin32 = nullptr;
}

TWin32Platform& Win32() {
  return *GWin32;
}

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--hold-mutex") == 0) {
    const QString Name = QStringLiteral("Local\\") + QString::fromLocal8Bit(argv[2]);
    CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t*>(Name.utf16()));
    ::Sleep(DWORD(INFINITE));
    return 0;
  }
  QApplication App(argc, argv);
  App.setApplicationName(QStringLiteral("Mirovale"));
  TWin32Platform Platform;
  GWin32 = &Platform;
  const TTranslations Chinese(
      QCoreApplication::applicationDirPath() + QStringLiteral("/translations/"), {});
  ::testing::InitGoogleTest(&argc, argv);
  const int Result = RUN_ALL_TESTS();
  GWin32 = nullptr;
  return Result;
}
