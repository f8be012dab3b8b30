// libFuzzer target: any bytes as a training script must load without a crash, a hang or a leak,
// and give only figures of the figure types, each with its figure; the author's check of them
// plays them for a short while and reports within the lines the input has.
#include "FuzzSupport.h"
#include "platform/TIniText.h"
#include "script/ScriptLoader.h"
#include "tools/TScriptCheck.h"

#include <QSet>
#include <algorithm>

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

  // A short play keeps inputs cheap; what lies beyond the limit is its own report.
  constexpr std::int64_t Limit = 5000;
  const TPoint Screen = FuzzWorld->Fake.Desktop.ScreenSize;
  const TScriptCheck Check = CheckScript(FuzzWorld->Fake, Path, Screen, World->ImageDir, Limit);
  const QStringList Report = CheckReport(QStringLiteral("Script.ini"), Screen, Check);
  const auto Lines = std::count(AData, AData + ASize, std::uint8_t('\n')) + 1;
  const bool Within = std::all_of(Check.Problems.begin(), Check.Problems.end(),
                                  [Lines](const TCheckProblem& A) { return A.Line <= Lines; });
  // A timer's handler may sleep a little past the limit's moment, never a whole tick more.
  if (Report.isEmpty() || !Within || Check.Total > Limit + 30 ||
      Check.Figures.size() != Loaded.Figures.size()) {
    std::abort();
  }
  return 0;
}
