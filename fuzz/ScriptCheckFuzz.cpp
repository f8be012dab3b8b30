// libFuzzer target: any bytes as a training script, checked as --check does: the check plays
// the script for a short while on the virtual clock, reports within the lines the input has, and
// lists as many figures as the loader gives.
#include "FuzzSupport.h"
#include "script/ScriptLoader.h"
#include "tools/TScriptCheck.h"

#include <algorithm>

namespace {

QString* ImageDir = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  MakeFuzzWorld();
  ImageDir = new QString(FuzzWorld->Dir.filePath(QStringLiteral("Image")) + u'/');
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  TFuzzInputScope Scope;
  const QString Path = FuzzWorld->WriteInput(QStringLiteral("Script.ini"), AData, ASize);
  const std::size_t Figures = LoadScript(Path, *ImageDir, nullptr).Figures.size();

  // A short play keeps inputs cheap; what lies beyond the limit is its own report.
  constexpr std::int64_t Limit = 5000;
  const TPoint Screen = FuzzWorld->Fake.Desktop.ScreenSize;
  const TScriptCheck Check = CheckScript(FuzzWorld->Fake, Path, Screen, *ImageDir, Limit);
  const QStringList Report = CheckReport(QStringLiteral("Script.ini"), Screen, Check);
  const auto Lines = std::count(AData, AData + ASize, std::uint8_t('\n')) + 1;
  const bool Within = std::all_of(Check.Problems.begin(), Check.Problems.end(),
                                  [Lines](const TCheckProblem& A) { return A.Line <= Lines; });
  // A timer's handler may sleep a little past the limit's moment, never a whole tick more.
  if (Report.isEmpty() || !Within || Check.Total > Limit + 30 || Check.Figures.size() != Figures) {
    std::abort();
  }
  return 0;
}
