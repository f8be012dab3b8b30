#include "TDrawPlane.h"
// Placeholder bodies until the figure lands.
TDrawPlane::TDrawPlane() : FigureWindow(std::make_unique<TFigureWindow>()) {}
TDrawPlane::~TDrawPlane() = default;
bool TDrawPlane::SetCoord(int, int, int, int) {
  return false;
}
bool TDrawPlane::SetCoordCenter(TPoint, int, int) {
  return false;
}
bool TDrawPlane::SetProperties(TColor, TColor, int, int, int, int, int, bool) {
  return false;
}
void TDrawPlane::DrawFrame() {}
void TDrawPlane::StartAnimation(int) {}
void TDrawPlane::ContinueAnimation(bool) {}
void TDrawPlane::EndAnimation() {}
void TDrawPlane::TmDrawTimer() {}
void TDrawPlane::TmStepTimer() {}
void TDrawPlane::TmCheckTimer() {}
