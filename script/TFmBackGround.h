#pragma once
// The backdrop of a visualization: a borderless, stay-on-top black form with a short note in the
// middle. Created hidden at start; the sequencer sizes, colours, shows and hides it.
#include "platform/Types.h"

#include <QWidget>
#include <memory>
#include <vector>

class QLabel;

class TFmBackGround : public QWidget {
  Q_OBJECT
public:
  TFmBackGround();
  ~TFmBackGround() override;

  // Covers the primary screen (AWidth x AHeight device pixels at 0,0) in AColor and takes the
  // keyboard, so that Esc reaches the program's message filter while the visualization is in
  // front. Every other monitor is covered in the same colour by a plain window of its own, also
  // one that is added while the backdrop shows; a monitor that goes is released.
  void ShowCovering(int AWidth, int AHeight, TColor AColor);
  // Hides the backdrop and the other monitors' covers.
  void HideCovering();
  // The form's colour as the sequencer last set it.
  TColor Color() const { return FColor; }
  // The windows covering the other monitors while the backdrop shows.
  const std::vector<std::unique_ptr<QWidget>>& Covers() const { return FCovers; }

  QLabel* LbHelp = nullptr;

protected:
  void resizeEvent(QResizeEvent* AEvent) override;

private:
  void SetColor(TColor AColor);
  void CoverOtherMonitors();
  void PlaceNote();
  TColor FColor = 0;
  std::vector<std::unique_ptr<QWidget>> FCovers;
};
