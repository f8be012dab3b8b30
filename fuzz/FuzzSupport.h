#pragma once
// What the fuzz targets share: Qt on its offscreen platform, the fake platform on a small screen
// (every figure window and picture bound scales with it, which keeps inputs cheap), a temporary
// folder, and a scope that leaves the heap as it found it after each input.
#include "platform/fake/TFakePlatform.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

struct TFuzzWorld {
  TFuzzWorld() : App(Argc, Argv) { Fake.Desktop.ScreenSize = {640, 400}; }
  int Argc = 1;
  char Name[8] = "fuzz";
  char* Argv[2] = {Name, nullptr};
  QApplication App;
  TFakePlatform Fake;
  QTemporaryDir Dir;

  // Writes one input to a file of the folder, always under the same name. The old file is
  // removed rather than truncated: a file system such as ext4 flushes a file truncated over its
  // data to the disk, which would cost every input a write-out.
  QString WriteInput(const QString& AName, const std::uint8_t* AData, std::size_t ASize) {
    const QString Path = Dir.filePath(AName);
    QFile::remove(Path);
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        File.write(reinterpret_cast<const char*>(AData), qint64(ASize)) != qint64(ASize)) {
      std::abort();
    }
    return Path;
  }
};

// Made once, by LLVMFuzzerInitialize.
inline TFuzzWorld* FuzzWorld = nullptr;

inline void MakeFuzzWorld() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  FuzzWorld = new TFuzzWorld;
}

// One input's run: profile files are read through a store of its own, which takes its cache
// with it, and the records of the fake services are emptied at the end. What stays allocated
// after an input is then a leak, and the leak check has little to scan.
class TFuzzInputScope {
public:
  TFuzzInputScope() : FSaved(Platform().Profiles) { Platform().Profiles = &FProfiles; }
  ~TFuzzInputScope() {
    Platform().Profiles = FSaved;
    FuzzWorld->Fake.Dialogs.Shown.clear();
    FuzzWorld->Fake.Messages.Delivered.clear();
  }
  TFuzzInputScope(const TFuzzInputScope&) = delete;
  TFuzzInputScope& operator=(const TFuzzInputScope&) = delete;

private:
  IProfileFiles* FSaved;
  TIniStore FProfiles;
};
