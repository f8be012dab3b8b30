#pragma once
// One training script played headless: the program's own loader, sequencer and figures on the
// fake platform's virtual clock at a chosen screen size. Time moves only when asked, from one
// due timer to the next, so a run costs what its ticks cost and can stop at any moment.
#include "platform/TIniFile.h"
#include "platform/Types.h"
#include "platform/fake/TFakePlatform.h"
#include "script/TSequencer.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// One figure of the script as it played: from the tick that started it to the tick that took
// it out of the queue, in ms since the start.
struct TPlayedFigure {
  QString Section; // the script section's name
  TObjectType Type = TObjectType::Grid;
  bool Started = false;
  std::int64_t Start = 0;
  bool Ended = false;
  std::int64_t End = 0;
};

class TScriptRun {
public:
  // AImageDir ends in '/'; AOptionsIni, when given, holds the user's colour choice and outlives
  // the run. The fake platform's screen takes the size AScreen.
  TScriptRun(TFakePlatform& AFake, TPoint AScreen, const QString& AImageDir,
             const TIniFile* AOptionsIni);
  ~TScriptRun();
  TScriptRun(const TScriptRun&) = delete;
  TScriptRun& operator=(const TScriptRun&) = delete;

  // What the figures draw on: the screen's size, as the program does, or a surface of one
  // pixel, for a run that needs the course and not the pixels. The course is the same: the
  // figures clip their drawing to the surface, as they do after a picture has shrunk it.
  enum class TSurface { Screen, Minimal };
  // Loads AScriptFile and starts playing it now.
  void Start(const QString& AScriptFile, TSurface ASurface = TSurface::Screen);
  // Milliseconds on the virtual clock since Start.
  std::int64_t Elapsed() const;
  bool Running() const { return FSequencer->VisualizationRunning(); }
  // Moves the clock on to the next moment a timer is due, but not past ALimit ms after Start;
  // false (nothing moved) once the visualization has ended or the limit is reached.
  bool Step(std::int64_t ALimit);
  // Steps until ALimit ms after Start or the end of the visualization.
  void RunUntil(std::int64_t ALimit);

  // Every figure of the script in play order, noted as far as the run has come.
  const std::vector<TPlayedFigure>& Course() const { return FCourse; }
  // The figure between its start and its removal now, or null (before the first, in a pause,
  // after the last).
  const TPlayedFigure* Playing() const;

  TSequencer& Sequencer() { return *FSequencer; }
  TFakePlatform& Fake() { return FFake; }

private:
  // Notes in the course what the sequencer did since the last look.
  void Observe();

  TFakePlatform& FFake;
  std::unique_ptr<TSequencer> FSequencer;
  std::int64_t FStart = 0;
  std::vector<TPlayedFigure> FCourse;
  std::size_t FRemoved = 0; // figures the queue has lost so far
};
