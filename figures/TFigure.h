#pragma once
// What the loader and the sequencer call on every figure. Each class adds its own
// SetProperties (and, where it has one, EndAnimation and Finished).
#include "platform/Types.h"

class TFigure {
public:
  virtual ~TFigure() = default;
  // Placement in screen pixels, right and bottom exclusive; false (nothing changed) while Active.
  virtual bool SetCoord(int ALeft, int ATop, int ARight, int ABottom) = 0;
  virtual bool SetCoordCenter(TPoint ACenter, int AWidth, int AHeight) = 0;
  // Starts the animation with the draw interval AInterval; ignored while Active.
  virtual void StartAnimation(int AInterval) = 0;
  // While Active: suspends (false) or resumes (true) every timer of the figure.
  virtual void ContinueAnimation(bool AContinue) = 0;

  // True from StartAnimation until the figure has stopped; the sequencer polls it.
  bool Active = false;
};
