/*
 * Plays a script by jumping the virtual clock from one due timer to the next and looking at the
 * sequencer after each jump. Start copies the figure queue into the course, and Observe later
 * tells from the queue's shrinking length which entries have ended. Start has to come first,
 * because it sets the zero that Elapsed and the limits count from.
 */
#include "TScriptRun.h"

#include "figures/ScreenBitmap.h"

#include <cstring>

TScriptRun::TScriptRun(TFakePlatform& AFake, TPoint AScreen, const QString& AImageDir,
                       const TIniFile* AOptionsIni)
    : FFake(AFake) {
  FFake.Desktop.ScreenSize = AScreen;
  FSequencer = std::make_unique<TSequencer>(QString(), AImageDir, AOptionsIni);
}

TScriptRun::~TScriptRun() = default;

void TScriptRun::Start(const QString& AScriptFile, TSurface ASurface) {
  FStart = FFake.Clock.Now();
  // The sequencer keeps a surface that is there and frees it at the end.
  if (ASurface == TSurface::Minimal && !ScreenBitmap) {
    ScreenBitmap = new TBitmap(1, 1);
  }
  FSequencer->StartScript(AScriptFile);
  for (const TFigureEntry& Entry : FSequencer->FigureQueue()) {
    FCourse.push_back({.Section = Entry.Name.mid(int(std::strlen("Object"))), .Type = Entry.Type});
  }
  Observe();
}

void TScriptRun::Observe() {
  // Entries end in course order: with 5 in the course and 3 still queued, 0 and 1 have ended.
  // After the run all count as removed, whatever the queue holds.
  const std::size_t Removed =
      Running() ? FCourse.size() - FSequencer->FigureQueue().size() : FCourse.size();
  for (; FRemoved < Removed; ++FRemoved) {
    FCourse[FRemoved].Ended = true;
    FCourse[FRemoved].End = Elapsed();
  }
  if (FRemoved < FCourse.size() && FSequencer->FigureStarted() && !FCourse[FRemoved].Started) {
    FCourse[FRemoved].Started = true;
    FCourse[FRemoved].Start = Elapsed();
  }
}

const TPlayedFigure* TScriptRun::Playing() const {
  return FRemoved < FCourse.size() && FCourse[FRemoved].Started ? &FCourse[FRemoved] : nullptr;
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
  // An overdue timer gives a negative distance, raised to 0 so the clock is never asked to go
  // back.
  FFake.Clock.Advance(std::max<std::int64_t>(Target - FFake.Clock.Now(), 0));
  Observe();
  return true;
}

void TScriptRun::RunUntil(std::int64_t ALimit) {
  while (Step(ALimit)) {
  }
}
