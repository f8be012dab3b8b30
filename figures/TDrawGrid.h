#pragma once
// A field of parallel stripes whose colours ramp back and forth between two colours; the
// contrast melts into the middle colour and comes back (or the reverse with Invertion).
#include "TPlacedFigure.h"
#include "TScriptSection.h"

#include <cstdint>

// SetProperties' parameters; each comes from the script key of its name, the colours from the
// loader's colour rule.
struct TDrawGridProperties {
  bool Horizontal = false;
  TColor Color1 = 0;
  TColor Color2 = 0;
  int ColumnCount = 0;
  int ColumnWidth = 0;
  int TmSizeStep = 0;
  bool Invertion = false;
  bool Repeating = false;

  static TDrawGridProperties Read(const TScriptSection& ASection);
};

// Placed by edges and size (FigurePlacement.h); it has no centre.
class TDrawGrid : public TPlacedFigure<TFigureBox> {
public:
  TDrawGrid();

  bool SetProperties(const TDrawGridProperties& AProperties);
  bool SetProperties(bool AHorizontal, TColor AColor1, TColor AColor2, int AColumnCount,
                     int AColumnWidth, int ATmSizeStep, bool AInvertion, bool ARepeating);
  void StartAnimation(int AInterval) override;
  void EndAnimation();

  void TmDrawTimer();
  void TmStepTimer();
  void TmCheckTimer();
  void DrawFrame();

  int ColumnCount = 0;
  int ColumnWidth = 0;
  int Phase = 0;
  int TmSizeStep = 0;
  bool Finished = false;
  bool FramePending = false;
  bool PhaseFalling = false;
  bool Invertion = false;
  bool Horizontal = false;
  TColor Color1 = 0;
  TColor Color2 = 0;
  TColor MaxColor = 0;
  TColor MinColor = 0;
  int ChannelStep[3] = {0, 0, 0}; // red, green, blue
  int ChannelHalfStep[3] = {0, 0, 0};
  int ChannelMid[3] = {0, 0, 0};
  TTimer TmDraw;
  TTimer TmStep;
  TTimer TmCheck;

  // Stripe width from the placed size; 0 when ColumnCount or ColumnWidth is 0. Below 2 the
  // grid refuses to start.
  std::int64_t StripeWidth() const;

private:
  // Draws the stripes of the current phase on ScreenBitmap.
  void ComposeFrame();
  // Colour of a stripe with ramp index AIndex at drawing phase APhase.
  TColor StripeColor(std::int64_t AIndex, std::int64_t APhase) const;
};
