#pragma once
// The backdrop of a visualization: a borderless, stay-on-top black form with a short note in the
// middle. Created hidden at start; the sequencer sizes, colours, shows and hides it.
#include "platform/Types.h"

#include <QWidget>

class QLabel;

class TFmBackGround : public QWidget {
  Q_OBJECT
public:
  TFmBackGround();

  // Covers the primary screen (AWidth x AHeight at 0,0) in AColor and takes the keyboard, so that
  // Esc reaches the program's message filter while the visualization is in front.
  void ShowCovering(int AWidth, int AHeight, TColor AColor);
  // The form's colour as the sequencer last set it.
  TColor Color() const { return FColor; }

  QLabel* LbHelp = nullptr;

protected:
  void resizeEvent(QResizeEvent* AEvent) override;

private:
  void SetColor(TColor AColor);
  TColor FColor = 0;
};
