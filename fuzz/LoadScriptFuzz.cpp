// libFuzzer target: any bytes as a training script must load without a crash, a hang or a leak,
// and give only figures of the figure types, each with its figure.
#include "FuzzSupport.h"
#include "script/ScriptLoader.h"

namespace {

struct TScriptWorld {
  QString ImageDir = FuzzWorld->Dir.filePath(QStringLiteral("Image")) + u'/';
  TIniFile Options{FuzzWorld->Dir.filePath(QStringLiteral("Options.ini"))};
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
  const TLoadedScript Loaded = LoadScript(Path, World->ImageDir, &World->Options);
  for (const TFigureEntry& Entry : Loaded.Figures) {
    if (!Entry.Figure || !IsFigureType(Entry.Type)) {
      std::abort();
    }
  }
  return 0;
}
