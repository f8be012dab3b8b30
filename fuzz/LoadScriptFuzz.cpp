// libFuzzer target: any bytes as a training script must load without a crash, a hang or a leak,
// and leave the two result lists of equal length holding only figure types.
#include "FuzzSupport.h"
#include "script/TSequencer.h"

namespace {

struct TScriptWorld {
  TScriptWorld() {
    Sequencer.ImageDir = FuzzWorld->Dir.filePath(QStringLiteral("Image")) + u'/';
    Sequencer.OptionsIni = &Options;
  }
  TIniFile Options{FuzzWorld->Dir.filePath(QStringLiteral("Options.ini"))};
  TSequencer Sequencer;
};

TScriptWorld* World = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  MakeFuzzWorld();
  World = new TScriptWorld;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  TFuzzInputScope Scope;
  const QString Path = FuzzWorld->WriteInput(QStringLiteral("Script.ini"), AData, ASize);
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
  return 0;
}
