#include "TDrawRectangle.h"
// Placeholder bodies until the figure lands.
TDrawRectangle::TDrawRectangle() : FigureWindow(std::make_unique<TFigureWindow>()) {}
TDrawRectangle::~TDrawRectangle() = default;
bool TDrawRectangle::SetCoord(int, int, int, int) {
  return false;
}
bool TDrawRectangle::SetCoordCenter(TPoint, int, int) {
  return false;
}
bool TDrawRectangle::SetProperties(TColor, TColor, int, int, int, int, bool) {
  return false;
}
void TDrawRectangle::StartAnimation(int) {}
void TDrawRectangle::ContinueAnimation(bool) {}
void TDrawRectangle::EndAnimation() {}
void TDrawRectangle::TmDrawTimer() {}
void TDrawRectangle::TmStepTimer() {}
void TDrawRectangle::TmCheckTimer() {}
