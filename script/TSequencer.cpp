#include "TSequencer.h"

#include "FigureKinds.h"
#include "TFmBackGround.h"
#include "figures/ScreenBitmap.h"
#include "platform/Platform.h"
#include "platform/Random.h"

TSequencer::TSequencer() {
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
  FigureQueue.clear();
  FigureTypes.clear();
  // A visualization cut short by the program's end still owns the drawing surface.
  if (VisualizationRunning && ScreenBitmap) {
    AllocScreenBitmap(false);
  }
}

void TSequencer::StartVisualization() {
  TFigureList Figures;
  std::vector<QString> Types;
  ScriptNumber = Random(5) + 1;
  const QString FileName = QStringLiteral("Script%1.ini").arg(ScriptNumber);
  SmallPause = 0;
  if (!ScreenBitmap) {
    AllocScreenBitmap(true);
  }
  ResetBitmapTools();
  LoadScript(Figures, Types, ScriptDir + FileName);
  RunQueue(Figures, Types, 30, 0, SmallPause);
}

void TSequencer::ContinueVisualization(bool AContinue) {
  if (!VisualizationRunning) {
    return;
  }
  if (AContinue) {
    TmProcessor.SetEnabled(true);
    VisualizationPaused = false;
  } else {
    PauseRequested = true;
    VisualizationPaused = true;
  }
}

void TSequencer::RunQueue(TFigureList& AFigures, std::vector<QString>& ATypes,
                          int AProcessorInterval, int AStopInterval, int APauseInterval) {
  FigureQueue = std::move(AFigures);
  AFigures.clear();
  FigureTypes = ATypes;
  VisualizationRunning = true;
  if (HasBackColor && FmBackGround) {
    FmBackGround->ShowCovering(Platform().Desktop->ScreenWidth(),
                               Platform().Desktop->ScreenHeight(), BackColor);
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
  if (FmBackGround) {
    FmBackGround->hide();
  }
  TmProcessor.SetEnabled(false);
  TmProcessorStop.SetEnabled(false);
  TmPause.SetEnabled(false);
  VisualizationRunning = false;
  StopRequested = false;
  FigureQueue.clear();
  FigureTypes.clear();
  if (ScreenBitmap) {
    AllocScreenBitmap(false);
  }
}

void TSequencer::DestroyHead() {
  // The entry leaves the queue before the figure goes, so nothing can reach a half-destroyed one.
  std::unique_ptr<TFigure> Head = std::move(FigureQueue.front().Figure);
  FigureQueue.erase(FigureQueue.begin());
  if (!FigureTypes.empty()) {
    FigureTypes.erase(FigureTypes.begin());
  }
  FigureStarted = false;
  Head.reset();
}

void TSequencer::TmProcessorTimer() {
  if (FigureQueue.empty()) {
    EndVisualization();
  } else if (TFigure* Head = HeadFigure()) {
    if (PauseRequested) {
      Head->ContinueAnimation(false);
    }
    if (ResumePending) {
      Head->ContinueAnimation(true);
    }
    if (StopRequested) {
      DestroyHead();
      return;
    }
    if (!Head->Active) {
      if (FigureStarted) {
        DestroyHead();
        if (TmPause.Interval() != 0) {
          TmProcessor.SetEnabled(false);
          TmPause.SetEnabled(true);
        }
      } else {
        FigureStarted = true;
        // A figure may show a modal box here while the timers run on, so this very tick can be
        // re-entered and the figure destroyed: after this call only our own flags are touched.
        Head->StartAnimation(30);
      }
    }
  }
  if (ResumePending) {
    ResumePending = false;
  }
  if (PauseRequested) {
    TmProcessor.SetEnabled(false);
    PauseRequested = false;
    ResumePending = true;
  }
}

TFigure* TSequencer::HeadFigure() const {
  if (FigureTypes.empty()) {
    return nullptr;
  }
  bool Ok = false;
  const std::optional<TObjectType> Type = ObjectTypeOf(FigureTypes.front().toInt(&Ok));
  if (!Ok || !Type || !IsFigureType(*Type)) {
    return nullptr;
  }
  return FigureQueue.front().Figure.get();
}

void TSequencer::TmProcessorStopTimer() {
  if (VisualizationRunning) {
    StopRequested = true;
  }
  if (VisualizationPaused) {
    ContinueVisualization(true);
  }
}

void TSequencer::TmPauseTimer() {
  TmProcessor.SetEnabled(true);
  TmPause.SetEnabled(false);
}
