#pragma once
// A figure's own window: frameless, stay-on-top, black, created hidden at 0,0 100 x 100. It
// shows either an area of ScreenBitmap, unstretched, painted straight from the bitmap (the one
// copy of a frame on its way to the screen), or a stretched copy held in a surface of its own.
// Tests read what it shows pixel by pixel through Surface.
#include "platform/Graphics.h"

#include <QWidget>

class TFigureWindow : public QWidget {
  Q_OBJECT
public:
  TFigureWindow();
  ~TFigureWindow() override;

  // Moves and sizes the window, in device pixels (negative or zero sizes are kept safe).
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  // Makes the window visible, brings it to the front of the stay-on-top windows, and gives it
  // the keyboard so that Esc reaches the program during a visualization.
  void ShowFront();
  void HideWindow();
  // From now on the window shows AArea of ScreenBitmap over its client area, and repaints
  // AChanged of it (in ScreenBitmap's coordinates); the rest is already on the screen.
  void ShowScreenArea(const TRect& AArea);
  void ShowScreenArea(const TRect& AArea, const TRect& AChanged);
  // Keeps what the window shows now in its own surface, so that later drawing on ScreenBitmap
  // does not reach it (for a frame that stays on the screen after its figure stopped).
  void KeepFrame();
  // Copies ASource of ABitmap, stretched, onto ADest in client coordinates, into the window's
  // own surface, which it shows from now on; what falls outside the client area is cut off.
  void CopyFrom(const TBitmap& ABitmap, const TRect& ASource, const TRect& ADest);
  // What the window shows (its client area, at the window's size).
  const TBitmap& Surface() const;

  // Where the screens service shows the window's pixels itself, no paint engine: nothing is
  // painted into a backing store.
  QPaintEngine* paintEngine() const override;

protected:
  void paintEvent(QPaintEvent* AEvent) override;

private:
  // FSurface at the window's size; a new size starts black.
  void SizeSurface() const;
  // Surface is read rarely (by tests); the screen area is copied into it only then.
  mutable TBitmap FSurface;
  TRect FScreenArea;
  bool FShowsScreen = false;
  // The screens service puts the pixels on the window (Qt's paint-on-screen), not a QPainter.
  bool FShowsPixels = false;
  QSize FDeviceSize{100, 100}; // the window's size in device pixels
};
