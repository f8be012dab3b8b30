#include "TFigureWindow.h"
// Placeholder bodies until the figures land.
TFigureWindow::TFigureWindow() {}
TFigureWindow::~TFigureWindow() = default;
void TFigureWindow::SetBounds(int, int, int, int) {}
void TFigureWindow::ShowFront() {}
void TFigureWindow::HideWindow() {}
void TFigureWindow::CopyFrom(const TBitmap&, const TRect&) {}
const TBitmap& TFigureWindow::Surface() const { return FSurface; }
void TFigureWindow::paintEvent(QPaintEvent*) {}
