// libFuzzer target: any bytes as a training script must load without a crash, a hang or a leak,
// and give only figures of the figure types, each with its figure, from the keys the text's
// outline shows. The loader alone, so that it is searched deep; the author's check of a script
// has its own target (ScriptCheckFuzz.cpp).
#include "FuzzSupport.h"
#include "platform/TIniText.h"
#include "script/ScriptLoader.h"

#include <QSet>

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

  // The check reports against the text's outline: its first line of each key in the first
  // section of each name is what the loader reads.
  const TIniText Text(QByteArray(reinterpret_cast<const char*>(AData), qsizetype(ASize)));
  QSet<QString> Seen;
  for (const TIniText::TOutlineSection& Section : Text.Outline().Sections) {
    if (Seen.contains(TIniText::NameKey(Section.Name))) {
      continue;
    }
    Seen.insert(TIniText::NameKey(Section.Name));
    QSet<QString> Keys;
    for (const TIniText::TOutlineKey& Key : Section.Keys) {
      QString Value;
      if (!Keys.contains(TIniText::NameKey(Key.Name)) &&
          (!Text.Value(Section.Name, Key.Name, Value) || Value != Key.Value)) {
        std::abort();
      }
      Keys.insert(TIniText::NameKey(Key.Name));
    }
  }

  return 0;
}
