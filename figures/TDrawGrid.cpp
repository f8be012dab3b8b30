#include "TDrawGrid.h"
// Placeholder bodies until the figure lands.
TDrawGrid::TDrawGrid() : FigureWindow(std::make_unique<TFigureWindow>()) {}
TDrawGrid::~TDrawGrid() = default;
bool TDrawGrid::SetCoord(int, int, int, int) {
  return false;
}
bool TDrawGrid::SetCoordCenter(TPoint, int, int) {
  return false;
}
bool TDrawGrid::SetProperties(bool, TColor, TColor, int, int, int, bool, bool) {
  return false;
}
void TDrawGrid::DrawFrame() {}
int TDrawGrid::StripeWidth() const {
  return 0;
}
void TDrawGrid::StartAnimation(int) {}
void TDrawGrid::ContinueAnimation(bool) {}
void TDrawGrid::EndAnimation() {}
void TDrawGrid::TmDrawTimer() {}
void TDrawGrid::TmStepTimer() {}
void TDrawGrid::TmCheckTimer() {}
