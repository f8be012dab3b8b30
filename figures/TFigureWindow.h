#pragma once
// A figure's own window: frameless, stay-on-top, black, created hidden at 0,0 100 x 100. It
// shows the frame last copied into its surface; tests read that surface pixel by pixel.
#include "platform/Graphics.h"

#include <QWidget>

class TFigureWindow : public QWidget {
  Q_OBJECT
public:
  TFigureWindow();
  ~TFigureWindow() override;

  // Moves and sizes the window, in screen pixels (negative or zero sizes are kept safe).
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  // Makes the window visible, brings it to the front of the stay-on-top windows, and gives it
  // the keyboard so that Esc reaches the program during a visualization.
  void ShowFront();
  void HideWindow();
  // Copies ASource of ABitmap, stretched, onto the whole client area and repaints.
  void CopyFrom(const TBitmap& ABitmap, const TRect& ASource);
  // The same onto ADest, in client coordinates; what falls outside the client area is cut off.
  void CopyFrom(const TBitmap& ABitmap, const TRect& ASource, const TRect& ADest);
  // What the window shows (its client area, at the window's size).
  const TBitmap& Surface() const;

protected:
  void paintEvent(QPaintEvent* AEvent) override;

private:
  TBitmap FSurface;
};
