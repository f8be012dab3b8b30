#include "TSequencer.h"

#include "TFmBackGround.h"
#include "figures/ScreenBitmap.h"
#include "figures/TWindowedFigure.h"
#include "platform/Platform.h"
#include "platform/Random.h"

#include <QFileInfo>
#include <algorithm>

TSequencer::TSequencer(QString AScriptDir, QString AImageDir, const TIniFile* AOptionsIni)
    : FScriptDir(std::move(AScriptDir)), FImageDir(std::move(AImageDir)), FOptionsIni(AOptionsIni),
      FFmBackGround(std::make_unique<TFmBackGround>()) {
  TmProcessor.SetInterval(1000);
  TmProcessor.OnTimer = [this] { TmProcessorTimer(); };
  TmProcessorStop.SetInterval(0);
  TmProcessorStop.OnTimer = [this] { TmProcessorStopTimer(); };
  TmPause.SetInterval(1000);
  TmPause.OnTimer = [this] { TmPauseTimer(); };
}

TSequencer::~TSequencer() {
  TmProcessor.SetEnabled(false);
  TmProcessorStop.SetEnabled(false);
  TmPause.SetEnabled(false);
  FFigureQueue.clear();
  // A visualization cut short by the program's end still owns the drawing surface.
  if (FVisualizationRunning && ScreenBitmap) {
    AllocScreenBitmap(false);
  }
  if (FVisualizationRunning) {
    ReportEnd(TVisualizationEnd::Quit);
  }
}

std::vector<QString> TSequencer::FigureTypes() const {
  std::vector<QString> Types;
  Types.reserve(FFigureQueue.size());
  for (const TFigureEntry& Entry : FFigureQueue) {
    Types.push_back(QString::number(int(Entry.Type)));
  }
  return Types;
}

void TSequencer::StartVisualization(TVisualizationStart AStart) {
  FRecord.Start = AStart;
  FScriptNumber = Random(5) + 1;
  StartScript(ScriptFile(FScriptNumber));
}

void TSequencer::StartScript(const QString& AFileName) {
  if (!ScreenBitmap) {
    AllocScreenBitmap(true);
  }
  ResetBitmapTools();
  TLoadedScript Script = LoadScript(AFileName, FImageDir, FOptionsIni);
  const int Pause = Script.Settings ? Script.Settings->SmallPause : 0;
  RunQueue(std::move(Script), 30, 0, Pause);
}

QString TSequencer::ScriptFile(int ANumber) const {
  const QString Name = QStringLiteral("Script%1.ini").arg(ANumber);
  if (!FUserScriptDir.isEmpty() && QFileInfo(FUserScriptDir + Name).isFile()) {
    return FUserScriptDir + Name;
  }
  return FScriptDir + Name;
}

void TSequencer::ContinueVisualization(bool AContinue) {
  if (!FVisualizationRunning) {
    return;
  }
  if (AContinue) {
    TmProcessor.SetEnabled(true);
    FVisualizationPaused = false;
    if (FPausedSince >= 0) {
      FPausedMs += Platform().Timers->TickCount() - FPausedSince;
      FPausedSince = -1;
    }
  } else {
    FPauseRequested = true;
    FVisualizationPaused = true;
    if (FPausedSince < 0) {
      FPausedSince = Platform().Timers->TickCount();
    }
  }
  if (FSettings) {
    FFmBackGround->ShowPausedNote(FVisualizationPaused && PausedNote);
  }
}

void TSequencer::RequestStop(TVisualizationEnd AEnd) {
  if (!FVisualizationRunning) {
    return;
  }
  if (!FStopAsked) {
    FStopAsked = true;
    FRecord.End = AEnd;
  }
  FStopRequested = true;
  // A paused sequencer, or one waiting out the pause between two figures, does not look at the
  // request; let it run on so that the next tick ends it.
  if (FVisualizationPaused) {
    ContinueVisualization(true);
  }
  CutPause();
}

void TSequencer::CutPause() {
  if (TmPause.Enabled()) {
    TmPause.SetEnabled(false);
    TmProcessor.SetEnabled(true);
  }
}

void TSequencer::RunQueue(TLoadedScript AScript, int AProcessorInterval, int AStopInterval,
                          int APauseInterval) {
  FFigureQueue = std::move(AScript.Figures);
  FSettings = AScript.Settings;
  FVisualizationRunning = true;
  FRecord.StartedMs = Platform().Timers->SystemTimeMs();
  FRecord.Script = FScriptNumber;
  FStartTick = Platform().Timers->TickCount();
  FPausedSince = -1;
  FPausedMs = 0;
  FStopAsked = false;
  if (FSettings) {
    FFmBackGround->ShowCovering(Platform().Desktop->ScreenWidth(),
                                Platform().Desktop->ScreenHeight(), FSettings->BackColor);
  }
  if (AStopInterval != 0) {
    TmProcessorStop.SetInterval(AStopInterval);
    TmProcessorStop.SetEnabled(true);
  } else {
    TmProcessorStop.SetInterval(0);
  }
  TmProcessor.SetInterval(AProcessorInterval);
  TmProcessor.SetEnabled(true);
  TmPause.SetInterval(APauseInterval);
}

void TSequencer::EndVisualization() {
  FFmBackGround->HideCovering();
  TmProcessor.SetEnabled(false);
  TmProcessorStop.SetEnabled(false);
  TmPause.SetEnabled(false);
  FVisualizationRunning = false;
  const bool Stopped = FStopAsked;
  FStopRequested = false;
  // A pause asked for after the last figure ends with the visualization: the next one starts
  // unpaused.
  FVisualizationPaused = false;
  FPauseRequested = false;
  FResumePending = false;
  FFigureQueue.clear();
  if (ScreenBitmap) {
    AllocScreenBitmap(false);
  }
  ReportEnd(Stopped ? FRecord.End : TVisualizationEnd::Finished);
}

void TSequencer::ReportEnd(TVisualizationEnd AEnd) {
  const std::int64_t Now = Platform().Timers->TickCount();
  if (FPausedSince >= 0) {
    FPausedMs += Now - FPausedSince;
    FPausedSince = -1;
  }
  FRecord.End = AEnd;
  FRecord.EndedMs = Platform().Timers->SystemTimeMs();
  FRecord.PausedSeconds = double(FPausedMs) / 1000.0;
  FRecord.PlayedSeconds = double(std::max<std::int64_t>(0, Now - FStartTick - FPausedMs)) / 1000.0;
  FStopAsked = false;
  if (OnEnded) {
    OnEnded(FRecord);
  }
}

void TSequencer::DestroyHead() {
  // The entry leaves the queue before the figure goes, so nothing can reach a half-destroyed one.
  std::unique_ptr<TFigure> Head = std::move(FFigureQueue.front().Figure);
  FFigureQueue.erase(FFigureQueue.begin());
  FFigureStarted = false;
  FFmBackGround->ForgetFigureWindow();
  Head.reset();
}

void TSequencer::TmProcessorTimer() {
  if (FFigureQueue.empty()) {
    EndVisualization();
  } else if (FStopRequested) {
    // The head figure goes first, then the backdrop and every figure still queued, in this one
    // tick however long the script is.
    DestroyHead();
    EndVisualization();
    return;
  } else if (TFigure* Head = FFigureQueue.front().Figure.get();
             !Head || !IsFigureType(FFigureQueue.front().Type)) {
    // Nothing to play at the head: drop it, so the figures after it still come.
    DestroyHead();
  } else {
    if (FPauseRequested) {
      Head->ContinueAnimation(false);
    }
    if (FResumePending) {
      Head->ContinueAnimation(true);
    }
    if (!Head->Active) {
      if (FFigureStarted) {
        DestroyHead();
        // A pause below 0 would never end and hold the visualization for ever: no pause.
        if (TmPause.Interval() > 0) {
          TmProcessor.SetEnabled(false);
          TmPause.SetEnabled(true);
        }
      } else if (FVisualizationPaused) {
        // Paused by the user while no figure played (in the pause between two, or at the tick
        // the last one ended): the next figure waits for the resume, and the processor stops
        // again at the end of this tick, instead of the figure playing while paused.
        FPauseRequested = true;
      } else {
        FFigureStarted = true;
        // A figure may show a modal box here while the timers run on, so this very tick can be
        // re-entered and the figure destroyed: after this call only our own flags are touched.
        Head->StartAnimation(30);
      }
    } else if (const auto* Windowed = dynamic_cast<const TWindowedFigure*>(Head);
               Windowed && Windowed->FigureWindow && Windowed->FigureWindow->isVisible()) {
      // The keys' hint, while it shows, keeps out from under the figure playing.
      FFmBackGround->KeepHintClearOf(*Windowed->FigureWindow);
    }
  }
  if (FResumePending) {
    FResumePending = false;
  }
  if (FPauseRequested) {
    TmProcessor.SetEnabled(false);
    FPauseRequested = false;
    FResumePending = true;
  }
}

void TSequencer::TmProcessorStopTimer() {
  if (FVisualizationRunning) {
    if (!FStopAsked) {
      FStopAsked = true;
      FRecord.End = TVisualizationEnd::Stop;
    }
    FStopRequested = true;
  }
  if (FVisualizationPaused) {
    ContinueVisualization(true);
  }
  CutPause();
}

void TSequencer::TmPauseTimer() {
  TmProcessor.SetEnabled(true);
  TmPause.SetEnabled(false);
}
