#pragma once
// One monitor's eye-break window: a small frameless window near the top of the monitor that
// takes no keyboard focus, with "看向 6 米以外", the drawn eye of the blink cue and a thin bar of
// the time gone. Everything is drawn in proportion to the window's size, which its owner picks
// from the monitor's.
#include <QWidget>
#include <functional>

class TFmEyeBreak : public QWidget {
  Q_OBJECT
public:
  static constexpr QRgb BackColor = 0xFF1E3A40;
  static constexpr QRgb BarColor = 0xFF78C8D2;
  static constexpr QRgb BarTrackColor = 0xFF3C5A60;
  static constexpr QRgb EyeWhite = 0xFFF4F4F0;

  TFmEyeBreak();

  // What the window shows now: AOpenness 1 open to 0 closed, ADone the part of the break gone.
  void ShowState(double AOpenness, double ADone);
  double Openness() const { return FOpenness; }
  // Where the bar and the eye lie in the window, for those who look at its pixels.
  QRectF BarTrack() const;
  QPointF EyeCentre() const;

  static QString LookAwayText();

  // A click on the window.
  std::function<void()> OnClick;

protected:
  void paintEvent(QPaintEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;

private:
  double FOpenness = 1;
  double FDone = 0;
};
