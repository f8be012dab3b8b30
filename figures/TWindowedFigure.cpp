/*
 * Drives a figure's window and timers. A figure registers its timers, places the window and then
 * shows frames from ScreenBitmap; the area kept by PlaceWindow decides whether those later calls
 * do anything. Suspending, resuming and stopping walk one list of plain pointers, so a registered
 * timer must outlive its use there.
 */
#include "TWindowedFigure.h"

#include "FigureArea.h"
#include "ScreenBitmap.h"

TWindowedFigure::TWindowedFigure() : FigureWindow(std::make_unique<TFigureWindow>()) {}

TWindowedFigure::~TWindowedFigure() {
  ResetBitmapTools();
  Active = false;
  FigureWindow.reset();
}

void TWindowedFigure::ContinueAnimation(bool AContinue) {
  // Without this check, resuming a stopped figure would switch its timers back on.
  if (!Active) {
    return;
  }
  for (TTimer* Timer : FTimers) {
    Timer->SetEnabled(AContinue);
  }
}

void TWindowedFigure::AddDrawTimer(TTimer& ATimer, std::function<void()> AOnTimer) {
  ATimer.OnTimer = std::move(AOnTimer);
  FTimers.push_back(&ATimer);
}

void TWindowedFigure::AddTimer(TTimer& ATimer, std::function<void()> AOnTimer) {
  ATimer.SetSlack(StepSlack);
  ATimer.OnTimer = std::move(AOnTimer);
  FTimers.push_back(&ATimer);
}

void TWindowedFigure::StartTimer(TTimer& ATimer, int AInterval) {
  ATimer.SetInterval(AInterval);
  ATimer.SetEnabled(true);
}

void TWindowedFigure::Stop() {
  for (TTimer* Timer : FTimers) {
    Timer->SetEnabled(false);
  }
  Active = false;
  // Repeating is read only here, so it must be set before the figure stops.
  if (Repeating) {
    FigureWindow->KeepFrame();
  } else {
    FigureWindow->HideWindow();
  }
}

void TWindowedFigure::PlaceWindow(const TRect& ARect) {
  FWindowArea = PlaceFigureWindow(*FigureWindow, ARect);
}

void TWindowedFigure::PlaceWindow(const TRect& ARect, int AWidth, int AHeight) {
  FWindowArea = PlaceFigureWindow(*FigureWindow, ARect, AWidth, AHeight);
}

void TWindowedFigure::ShowWindow() {
  // A width of 0 marks a rectangle with no visible part, and the window is then not shown.
  if (FWindowArea.Width() > 0) {
    FigureWindow->ShowFront();
  }
}

void TWindowedFigure::CopyFrame() {
  if (FWindowArea.Width() > 0) {
    FigureWindow->ShowScreenArea(FWindowArea);
  }
}

void TWindowedFigure::CopyFrame(const TRect& AChanged) {
  if (FWindowArea.Width() > 0) {
    FigureWindow->ShowScreenArea(FWindowArea, AChanged);
  }
}

void TWindowedFigure::ShowFrame() {
  ShowWindow();
  CopyFrame();
}
