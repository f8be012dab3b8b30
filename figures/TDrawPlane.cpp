#include "TDrawPlane.h"

#include "FigureArea.h"
#include "ScreenBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {
std::int64_t FloorDiv(std::int64_t A, std::int64_t B) {
  const std::int64_t Q = A / B;
  return (A % B != 0 && ((A < 0) != (B < 0))) ? Q - 1 : Q;
}
std::int64_t CeilDiv(std::int64_t A, std::int64_t B) {
  return -FloorDiv(-A, B);
}
} // namespace

TDrawPlane::TDrawPlane() {
  AddDrawTimer(TmDraw, [this] { TmDrawTimer(); });
  AddTimer(TmStep, [this] { TmStepTimer(); });
  AddTimer(TmCheck, [this] { TmCheckTimer(); });
}

TDrawPlaneProperties TDrawPlaneProperties::Read(const TScriptSection& ASection) {
  const TFigureColors Colors = ASection.Colors();
  return {.Color1 = Colors.Color1,
          .Color2 = Colors.Color2,
          .RectMinWidth = ASection.Int("RectMinWidth"),
          .RectMaxWidth = ASection.Int("RectMaxWidth"),
          .TmSizeStep = ASection.Int("TmSizeStep"),
          .SizeStep = ASection.Int("SizeStep"),
          .CountMove = ASection.Int("CountMove"),
          .Repeating = ASection.Bool("Repeating")};
}

bool TDrawPlane::SetProperties(TColor AColor1, TColor AColor2, int ARectMinWidth, int ARectMaxWidth,
                               int ATmSizeStep, int ASizeStep, int ACountMove, bool ARepeating) {
  return SetProperties({.Color1 = AColor1,
                        .Color2 = AColor2,
                        .RectMinWidth = ARectMinWidth,
                        .RectMaxWidth = ARectMaxWidth,
                        .TmSizeStep = ATmSizeStep,
                        .SizeStep = ASizeStep,
                        .CountMove = ACountMove,
                        .Repeating = ARepeating});
}

bool TDrawPlane::SetProperties(const TDrawPlaneProperties& AProperties) {
  if (Active) {
    return false;
  }
  Color1 = AProperties.Color1;
  Color2 = AProperties.Color2;
  Repeating = AProperties.Repeating;
  RectMinWidth = AProperties.RectMinWidth;
  RectMaxWidth = AProperties.RectMaxWidth;
  TmSizeStep = AProperties.TmSizeStep;
  SizeStep = AProperties.SizeStep;
  CountMove = AProperties.CountMove;
  CellSize = RectMinWidth;
  const std::int64_t Mean = (std::int64_t(RectMinWidth) + RectMaxWidth) / 2;
  // A mean size of 0 gives no ratio at all: the figure will end as soon as it is started.
  RatioValid = Mean != 0;
  SizeRatio = RatioValid ? (std::int64_t(SizeStep) * 100) / static_cast<long double>(Mean) : 0;
  return RatioValid;
}

void TDrawPlane::StartAnimation(int AInterval) {
  if (Active || !RatioValid) {
    return;
  }
  PlaceWindow(EdgeRect());
  Active = true;
  Turns = 0;
  Finished = false;
  StartTimer(TmDraw, AInterval);
  StartTimer(TmStep, TmSizeStep);
  StartTimer(TmCheck, 100);
}

void TDrawPlane::EndAnimation() {
  Finished = true;
}

void TDrawPlane::TmDrawTimer() {
  ShowWindow();
  DrawFrame();
}

void TDrawPlane::DrawFrame() {
  if (Finished) {
    return;
  }
  std::int64_t S = CellSize;
  if (S < 1) {
    return; // no chequerboard of cells below one pixel
  }
  if (S % 2 != 0) {
    ++S;
  }
  const std::int64_t H = S / 2;
  // Cell (K, M) spans [OriginX + K * S, OriginX + (K + 1) * S) and the same downwards; the
  // centre cell (0, 0) has Color2. Columns reach from the centre column out to the last one
  // that touches Left and Right, rows likewise to Top and Bottom.
  const std::int64_t OriginX = std::int64_t(CenterX) - H;
  const std::int64_t OriginY = std::int64_t(CenterY) - H;
  const std::int64_t KMin = std::min<std::int64_t>(0, CeilDiv(std::int64_t(Left) - CenterX - H, S));
  const std::int64_t KMax =
      std::max<std::int64_t>(0, FloorDiv(std::int64_t(Right) - CenterX + H, S));
  const std::int64_t MMin = std::min<std::int64_t>(0, CeilDiv(std::int64_t(Top) - CenterY - H, S));
  const std::int64_t MMax =
      std::max<std::int64_t>(0, FloorDiv(std::int64_t(Bottom) - CenterY + H, S));
  TBitmap& Bitmap = *ScreenBitmap;
  const std::int64_t X0 = std::max<std::int64_t>(OriginX + KMin * S, 0);
  const std::int64_t X1 = std::min<std::int64_t>(OriginX + (KMax + 1) * S, Bitmap.Width());
  const std::int64_t Y0 = std::max<std::int64_t>(OriginY + MMin * S, 0);
  const std::int64_t Y1 = std::min<std::int64_t>(OriginY + (MMax + 1) * S, Bitmap.Height());
  const std::uint32_t Color2Value = TBitmap::Stored(Color2);
  const std::uint32_t Color1Value = TBitmap::Stored(Color1);
  if (X0 < X1 && Y0 < Y1) {
    // The cells tile without overlap, so the fill order does not matter: compose the two row
    // patterns once and copy them row by row.
    const std::size_t Span = std::size_t(X1 - X0);
    std::vector<std::uint32_t> EvenRow(Span);
    std::vector<std::uint32_t> OddRow(Span);
    for (std::int64_t X = X0; X < X1;) {
      const std::int64_t K = FloorDiv(X - OriginX, S);
      const std::int64_t CellEnd = std::min(OriginX + (K + 1) * S, X1);
      const bool Even = (K & 1) == 0;
      std::fill(EvenRow.begin() + (X - X0), EvenRow.begin() + (CellEnd - X0),
                Even ? Color2Value : Color1Value);
      std::fill(OddRow.begin() + (X - X0), OddRow.begin() + (CellEnd - X0),
                Even ? Color1Value : Color2Value);
      X = CellEnd;
    }
    for (std::int64_t Y = Y0; Y < Y1; ++Y) {
      const bool EvenRowIndex = (FloorDiv(Y - OriginY, S) & 1) == 0;
      std::memcpy(Bitmap.ScanLine(int(Y)) + X0, EvenRowIndex ? EvenRow.data() : OddRow.data(),
                  Span * sizeof(std::uint32_t));
    }
  }
  // The brush keeps the colour of the last cell filled: the bottom cell of the last column.
  const std::int64_t LastK = KMax > 0 ? KMax : KMin;
  const std::int64_t LastM = MMax > 0 ? MMax : MMin;
  Bitmap.Canvas().Brush.Color = ((LastK + LastM) & 1) == 0 ? Color2 : Color1;
  CopyFrame();
}

void TDrawPlane::TmStepTimer() {
  if (Finished) {
    return;
  }
  const long double Step = std::nearbyint(static_cast<long double>(CellSize) * SizeRatio / 100);
  const std::int64_t StepValue = static_cast<std::int64_t>(std::clamp<long double>(
      Step, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  SizeStep = int(StepValue);
  bool Hold = false;
  // The size rests beyond a limit rather than being pulled back; it only stays inside int range.
  if (!Shrinking) {
    if (CellSize < RectMaxWidth) {
      CellSize = ClampToInt(std::int64_t(CellSize) + StepValue);
      Hold = CellSize >= RectMaxWidth;
    } else {
      Hold = true;
    }
  } else {
    if (CellSize > RectMinWidth) {
      CellSize = ClampToInt(std::int64_t(CellSize) - StepValue);
      Hold = CellSize <= RectMinWidth;
    } else {
      Hold = true;
    }
  }
  if (Hold) {
    ++HoldTicks;
    if (HoldTicks > 5) {
      HoldTicks = 0;
      Shrinking = !Shrinking;
      ++Turns;
    }
  }
  if (Turns == CountMove) {
    Finished = true;
  }
}

void TDrawPlane::TmCheckTimer() {
  if (Finished) {
    Finished = false;
    Stop();
  }
}
