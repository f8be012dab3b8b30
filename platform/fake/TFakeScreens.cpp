#include "TFakeScreens.h"

#include "TFakePlatform.h"

#include <QWidget>

std::vector<TRect> TFakeScreens::Monitors() {
  std::vector<TRect> Result{{0, 0, FDesktop.ScreenWidth(), FDesktop.ScreenHeight()}};
  Result.insert(Result.end(), Others.begin(), Others.end());
  return Result;
}

void TFakeScreens::SetOthers(std::vector<TRect> AOthers) {
  Others = std::move(AOthers);
  // Others is replaced first, so a handler that calls Monitors sees the new list.
  if (FOnChange) {
    FOnChange();
  }
}

void TFakeScreens::PlaceWindow(QWidget& AWindow, const TRect& ABounds) {
  AWindow.setGeometry(ABounds.Left, ABounds.Top, std::max(ABounds.Width(), 1),
                      std::max(ABounds.Height(), 1));
  ++PlaceCount;
}

void TFakeScreens::CoverMonitor(QWidget& AWindow, const TRect& AMonitor) {
  PlaceWindow(AWindow, AMonitor);
}

TRect TFakeScreens::WindowBounds(QWidget& AWindow) {
  const QRect G = AWindow.geometry();
  // QRect::right() would be one less: left 0 and width 100 give 99, not 100.
  return {G.left(), G.top(), G.left() + G.width(), G.top() + G.height()};
}
