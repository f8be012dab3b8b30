#pragma once
// Test screens: the primary monitor is the fake desktop's screen size at 0,0; tests add others
// and change them, which runs the change handler as the desktop does. Windows are placed at the
// bounds given: the offscreen platform runs at scale 1.
#include "../IScreens.h"

class TFakeDesktop;

class TFakeScreens : public IScreens {
public:
  explicit TFakeScreens(TFakeDesktop& ADesktop) : FDesktop(ADesktop) {}

  std::vector<TRect> Monitors() override;
  void PlaceWindow(QWidget& AWindow, const TRect& ABounds) override;
  // Placed as PlaceWindow places it: the offscreen platform has no window manager and no
  // panels.
  void CoverMonitor(QWidget& AWindow, const TRect& AMonitor) override;
  TRect WindowBounds(QWidget& AWindow) override;
  void SetOnChange(std::function<void()> AHandler) override { FOnChange = std::move(AHandler); }

  // The monitors besides the primary one; a test changes them through SetOthers.
  std::vector<TRect> Others;
  void SetOthers(std::vector<TRect> AOthers);
  // How many windows were placed.
  int PlaceCount = 0;

private:
  TFakeDesktop& FDesktop;
  std::function<void()> FOnChange;
};
