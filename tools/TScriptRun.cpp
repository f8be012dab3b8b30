#include "TScriptRun.h"

TScriptRun::TScriptRun(TFakePlatform& AFake, TPoint AScreen, const QString& AImageDir,
                       const TIniFile* AOptionsIni)
    : FFake(AFake) {
  FFake.Desktop.ScreenSize = AScreen;
  FSequencer = std::make_unique<TSequencer>(QString(), AImageDir, AOptionsIni);
}

TScriptRun::~TScriptRun() = default;

void TScriptRun::Start(const QString& AScriptFile) {
  FStart = FFake.Clock.Now();
  FSequencer->StartScript(AScriptFile);
}

std::int64_t TScriptRun::Elapsed() const {
  return FFake.Clock.Now() - FStart;
}

bool TScriptRun::Step(std::int64_t ALimit) {
  if (!Running() || Elapsed() >= ALimit) {
    return false;
  }
  const std::optional<std::int64_t> Due = FFake.Clock.NextDue();
  const std::int64_t Target = std::min(Due ? *Due : FStart + ALimit, FStart + ALimit);
  FFake.Clock.Advance(std::max<std::int64_t>(Target - FFake.Clock.Now(), 0));
  return true;
}

void TScriptRun::RunUntil(std::int64_t ALimit) {
  while (Step(ALimit)) {
  }
}
