#pragma once
// Monitors and window placement on the X server in native pixels. Qt places windows in
// device-independent pixels, which at a scale factor cannot name every screen pixel, so the
// native window is placed directly and Qt's own geometry set to match it.
#include "../IScreens.h"
#include "TDesktopPixels.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <memory>

class QScreen;

class TDesktopScreens : public QObject, public QAbstractNativeEventFilter, public IScreens {
public:
  TDesktopScreens();

  std::vector<TRect> Monitors() override;
  void PlaceWindow(QWidget& AWindow, const TRect& ABounds) override;
  void CoverMonitor(QWidget& AWindow, const TRect& AMonitor) override;
  TRect WindowBounds(QWidget& AWindow) override;
  void SetOnChange(std::function<void()> AHandler) override { FOnChange = std::move(AHandler); }
  std::unique_ptr<TPixelMemory> ShownPixels(std::size_t ABytes) override;
  bool ShowsPixels() override;
  void ShowPixels(QWidget& AWindow, const TBitmap& ABitmap, const TRect& ASource,
                  TPoint ATo) override;
  void ShowBlack(QWidget& AWindow, const TRect& ARect) override;

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  bool nativeEventFilter(const QByteArray& AEventType, void* AMessage, qintptr* AResult) override;

private:
  void Watch(QScreen* AScreen);
  void KeepExactSize(QWidget& AWindow);
  void Changed();
  // Made at first use, once Qt's connection to the server is up.
  TDesktopPixels& Pixels();

  std::function<void()> FOnChange;
  // The monitors as last reported, so that a change is told once, whichever event brought it.
  std::vector<TRect> FReported;
  // The X root window, whose reconfiguring tells that monitors changed.
  unsigned long FRoot = 0;
  std::unique_ptr<TDesktopPixels> FPixels;
};
