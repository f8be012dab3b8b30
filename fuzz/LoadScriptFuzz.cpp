// libFuzzer target: any bytes as a training script must load without a crash, a hang or a leak,
// and leave the two result lists of equal length holding only figure types.
#include "platform/fake/TFakePlatform.h"
#include "script/TSequencer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

struct TWorld {
  TWorld() : App(Argc, Argv) {
    Fake.Desktop.ScreenSize = {1280, 1024};
    Sequencer.ImageDir = Dir.filePath(QStringLiteral("Image")) + u'/';
    Sequencer.OptionsIni = &Options;
  }
  int Argc = 1;
  char Name[8] = "fuzz";
  char* Argv[2] = {Name, nullptr};
  QApplication App;
  TFakePlatform Fake;
  QTemporaryDir Dir;
  TIniFile Options{Dir.filePath(QStringLiteral("Options.ini"))};
  TSequencer Sequencer;
  unsigned Serial = 0;
};

TWorld* World = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  World = new TWorld;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  // A fresh name per input: the profile-file cache keys on name, size and time stamp, and two
  // inputs of one size written within a clock tick would look alike.
  const QString Path =
      World->Dir.filePath(QStringLiteral("Script%1.ini").arg(World->Serial++ % 64));
  {
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      std::abort();
    }
    File.write(reinterpret_cast<const char*>(AData), qint64(ASize));
  }
  TFigureList Figures;
  std::vector<QString> Types;
  World->Sequencer.LoadScript(Figures, Types, Path);
  if (Figures.size() != Types.size()) {
    std::abort();
  }
  for (const QString& Type : Types) {
    const int Number = Type.toInt();
    if (Number < 1 || Number > 6) {
      std::abort();
    }
  }
  QFile::remove(Path);
  return 0;
}
