#pragma once
// Monitors and window placement through the Win32 API in physical pixels: Qt makes the process
// aware of each monitor's scale, so EnumDisplayMonitors and SetWindowPos speak in the screen's
// own pixels. A change of the monitors arrives as WM_DISPLAYCHANGE at the system window.
#include "../IScreens.h"

class TWin32Screens : public IScreens {
public:
  std::vector<TRect> Monitors() override;
  void PlaceWindow(QWidget& AWindow, const TRect& ABounds) override;
  // Windows takes a frameless window that covers a whole monitor for a full-screen one (the
  // taskbar gives way to it), so placing it there is all it takes.
  void CoverMonitor(QWidget& AWindow, const TRect& AMonitor) override {
    PlaceWindow(AWindow, AMonitor);
  }
  TRect WindowBounds(QWidget& AWindow) override;
  void SetOnChange(std::function<void()> AHandler) override { FOnChange = std::move(AHandler); }

  // The system window's WM_DISPLAYCHANGE: tells the handler once per real change.
  void DisplayChanged();

private:
  std::function<void()> FOnChange;
  std::vector<TRect> FReported;
};
