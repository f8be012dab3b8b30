#pragma once
// What the six figure classes do alike: each owns its window and the timers that drive it,
// suspends and resumes all its timers together, stops in the same steps, shows its frames over
// the visible part of its rectangle, and on destruction leaves the drawing tools reset.
#include "TFigure.h"
#include "TFigureWindow.h"
#include "platform/TTimer.h"

#include <functional>
#include <memory>
#include <vector>

class TWindowedFigure : public TFigure {
public:
  // Resets ScreenBitmap's drawing tools, clears Active and frees the window. The timers are
  // members of the figure class and have already disarmed themselves when this runs.
  ~TWindowedFigure() override;

  void ContinueAnimation(bool AContinue) override;

  // Keep the last frame showing when the figure stops.
  bool Repeating = false;
  std::unique_ptr<TFigureWindow> FigureWindow;

protected:
  TWindowedFigure();

  // How long a figure's other timers may wait for a tick of its draw timer: the frame the
  // sequencer draws at. Their ticks then come with the frame's, in the order they came due, so a
  // frame costs one wake-up.
  static constexpr int StepSlack = 30;
  // Binds the draw timer ATimer to AOnTimer and counts it among the figure's timers.
  void AddDrawTimer(TTimer& ATimer, std::function<void()> AOnTimer);
  // The same for each other timer, which is given StepSlack.
  void AddTimer(TTimer& ATimer, std::function<void()> AOnTimer);
  static void StartTimer(TTimer& ATimer, int AInterval);
  // Disables every timer, clears Active and hides the window unless Repeating.
  void Stop();

  // Moves and sizes FigureWindow over the part of ARect that lies on ScreenBitmap, or inside
  // (0, 0, AWidth, AHeight): the part that can be seen.
  void PlaceWindow(const TRect& ARect);
  void PlaceWindow(const TRect& ARect, int AWidth, int AHeight);
  // Where FigureWindow lies since PlaceWindow; empty when nothing of the rectangle can be seen.
  const TRect& WindowArea() const { return FWindowArea; }
  // Shows FigureWindow in front, unless WindowArea is empty.
  void ShowWindow();
  // Has FigureWindow show WindowArea of ScreenBitmap, unstretched, with the whole frame new, or
  // only AChanged (in ScreenBitmap's coordinates).
  void CopyFrame();
  void CopyFrame(const TRect& AChanged);
  // The frame step: ShowWindow, then CopyFrame.
  void ShowFrame();

private:
  std::vector<TTimer*> FTimers;
  TRect FWindowArea;
};
