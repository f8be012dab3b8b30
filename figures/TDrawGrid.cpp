#include "TDrawGrid.h"

#include "FigureArea.h"
#include "ScreenBitmap.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// Ramp index of the stripe at position number AIndex: 0, 1, ... AColumnWidth - 1, ... 1, 0, 1, ...
// A ramp shorter than two stripes never turns.
std::int64_t RampIndex(std::int64_t AIndex, int AColumnWidth) {
  if (AColumnWidth < 2) {
    return AIndex;
  }
  const std::int64_t Period = 2 * (std::int64_t(AColumnWidth) - 1);
  const std::int64_t R = AIndex % Period;
  return R <= AColumnWidth - 1 ? R : Period - R;
}

int Channel(TColor AColor, int AIndex) {
  return int((AColor >> (8 * AIndex)) & 0xFF);
}
} // namespace

TDrawGrid::TDrawGrid() {
  AddDrawTimer(TmDraw, [this] { TmDrawTimer(); });
  AddTimer(TmStep, [this] { TmStepTimer(); });
  AddTimer(TmCheck, [this] { TmCheckTimer(); });
}

TDrawGridProperties TDrawGridProperties::Read(const TScriptSection& ASection) {
  const TFigureColors Colors = ASection.Colors();
  return {.Horizontal = ASection.Bool("Horizontal"),
          .Color1 = Colors.Color1,
          .Color2 = Colors.Color2,
          .ColumnCount = ASection.Int("ColumnCount"),
          .ColumnWidth = ASection.Int("ColumnWidth"),
          .TmSizeStep = ASection.Int("TmSizeStep"),
          .Invertion = ASection.Bool("Invertion"),
          .Repeating = ASection.Bool("Repeating")};
}

bool TDrawGrid::SetProperties(bool AHorizontal, TColor AColor1, TColor AColor2, int AColumnCount,
                              int AColumnWidth, int ATmSizeStep, bool AInvertion, bool ARepeating) {
  return SetProperties({.Horizontal = AHorizontal,
                        .Color1 = AColor1,
                        .Color2 = AColor2,
                        .ColumnCount = AColumnCount,
                        .ColumnWidth = AColumnWidth,
                        .TmSizeStep = ATmSizeStep,
                        .Invertion = AInvertion,
                        .Repeating = ARepeating});
}

bool TDrawGrid::SetProperties(const TDrawGridProperties& AProperties) {
  if (Active) {
    return false;
  }
  Color1 = AProperties.Color1;
  Color2 = AProperties.Color2;
  ColumnCount = AProperties.ColumnCount;
  ColumnWidth = AProperties.ColumnWidth == 1 ? 2 : AProperties.ColumnWidth;
  TmSizeStep = AProperties.TmSizeStep;
  Horizontal = AProperties.Horizontal;
  Repeating = AProperties.Repeating;
  Invertion = AProperties.Invertion;
  // The colours are ordered as whole signed numbers, not per channel.
  const bool FirstLarger = std::int32_t(Color1) > std::int32_t(Color2);
  MaxColor = FirstLarger ? Color1 : Color2;
  MinColor = FirstLarger ? Color2 : Color1;
  const std::int64_t Divisor = std::int64_t(ColumnWidth) - 1;
  for (int C = 0; C < 3; ++C) {
    const int Difference = Channel(MaxColor, C) - Channel(MinColor, C);
    ChannelStep[C] = int(Difference / Divisor); // a width of 1 became 2: Divisor is never 0
    ChannelHalfStep[C] = std::abs(ChannelStep[C] / 2);
    ChannelMid[C] = (Channel(Color1, C) + Channel(Color2, C)) >> 1;
  }
  PhaseFalling = Invertion;
  Phase = Invertion ? ClampToInt(std::int64_t(ColumnWidth) + 1) : -3;
  return true;
}

std::int64_t TDrawGrid::StripeWidth() const {
  if (ColumnCount == 0 || ColumnWidth == 0) {
    return 0;
  }
  const std::int64_t Size = Horizontal ? Height : Width;
  return Size / ColumnCount / ColumnWidth;
}

void TDrawGrid::StartAnimation(int AInterval) {
  if (Active) {
    return;
  }
  PlaceWindow(EdgeRect());
  if (StripeWidth() < 2) {
    Active = false;
    // The box is modal while timers run on: the sequencer may destroy this figure before it
    // returns, so nothing of the figure is touched afterwards.
    Platform().Dialogs->ShowMessage(
        QCoreApplication::translate("TDrawGrid", "Error width or height"));
    return;
  }
  Active = true;
  FramePending = true;
  Finished = false;
  StartTimer(TmDraw, AInterval);
  StartTimer(TmStep, TmSizeStep);
  StartTimer(TmCheck, 100);
}

void TDrawGrid::EndAnimation() {
  Finished = true;
}

void TDrawGrid::TmDrawTimer() {
  Sleep(1);
  ShowWindow();
  if (Active) {
    DrawFrame();
  }
}

TColor TDrawGrid::StripeColor(std::int64_t AIndex, std::int64_t APhase) const {
  int Value[3];
  for (int C = 0; C < 3; ++C) {
    const std::int64_t Mid = ChannelMid[C];
    const std::int64_t Move = APhase * ChannelHalfStep[C];
    std::int64_t V = Channel(MinColor, C) + AIndex * ChannelStep[C];
    V = V <= Mid ? std::min(V + Move, Mid) : std::max(V - Move, Mid);
    Value[C] = int(V & 0xFF);
  }
  return RGB(Value[0], Value[1], Value[2]);
}

void TDrawGrid::DrawFrame() {
  if (FramePending) {
    ComposeFrame();
    FramePending = false;
    ScreenBitmap->Canvas().Pen.Width = 1;
    // Between two compositions the window already shows the frame.
    CopyFrame();
  }
}

void TDrawGrid::ComposeFrame() {
  TCanvas& Canvas = ScreenBitmap->Canvas();
  TBitmap& Bitmap = *ScreenBitmap;
  const std::int64_t W = StripeWidth();
  const std::int64_t P = std::max(Phase, 0);
  // Positions run from the near edge in steps of W while they do not pass the far edge. Each
  // stripe is a band of W pixels centred on its position (the pen is W wide), so the bands
  // touch and tile the field. Only the stripes whose band can reach the bitmap are drawn.
  const std::int64_t From = Horizontal ? Top : Left;
  const std::int64_t To = Horizontal ? Bottom : Right;
  const std::int64_t Extent = Horizontal ? Bitmap.Height() : Bitmap.Width();
  const bool AnyStripe = W > 0 && To >= From;
  const std::int64_t Last = AnyStripe ? (To - From) / W : -1;
  const std::int64_t First =
      std::clamp<std::int64_t>((-W - From) / std::max<std::int64_t>(W, 1), 0, Last + 1);
  const std::int64_t End =
      std::clamp<std::int64_t>((Extent + W - From) / std::max<std::int64_t>(W, 1) + 1, 0, Last + 1);
  // The field is first cleared with the canvas's brush and outlined with the pen the last
  // frame left. Where the stripes cover every visible pixel of it, that work is skipped.
  const std::int64_t BandFrom = From - W / 2 + First * W;
  const std::int64_t BandTo = From - W / 2 + End * W;
  const std::int64_t NearVisible = std::max<std::int64_t>(From, 0);
  const std::int64_t FarVisible = std::min<std::int64_t>(To, Extent);
  // Across the stripes, the lines and the field span the same pixels unless the field is
  // given upside down (the lines then run the other way and miss the field's first row).
  const bool Upright = Horizontal ? Left <= Right : Top <= Bottom;
  const bool Covered =
      AnyStripe && Upright && First < End && BandFrom <= NearVisible && BandTo >= FarVisible;
  // Vertical stripes make every row of the field alike: one row is composed and copied down over
  // the box Rows, which the clearing then leaves alone.
  const bool CopiedRows = AnyStripe && !Horizontal && Upright && First < End;
  const std::int64_t Across = Bitmap.Width();
  const TRect Rows = CopiedRows
                         ? TRect{int(std::clamp<std::int64_t>(BandFrom, 0, Across)),
                                 std::max(Top, 0), int(std::clamp<std::int64_t>(BandTo, 0, Across)),
                                 std::min(Bottom, Bitmap.Height())}
                         : TRect{};
  if (!Covered) {
    Canvas.RectangleAround({Left, Top, Right, Bottom}, Rows);
  }
  Canvas.Pen.Width = ClampToInt(W);
  Canvas.Pen.Style = TPenStyle::Dot;
  if (!AnyStripe) {
    return;
  }
  if (!CopiedRows) {
    for (std::int64_t N = First; N < End; ++N) {
      const int Pos = int(From + N * W);
      Canvas.Pen.Color = StripeColor(RampIndex(N, ColumnWidth), P);
      if (Horizontal) {
        Canvas.MoveTo(Left, Pos);
        Canvas.LineTo(Right, Pos);
      } else {
        Canvas.MoveTo(Pos, Top);
        Canvas.LineTo(Pos, Bottom);
      }
    }
  } else {
    if (Rows.Left < Rows.Right && Rows.Top < Rows.Bottom) {
      std::vector<std::uint32_t> Row(std::size_t(Rows.Right - Rows.Left));
      for (std::int64_t N = First; N < End; ++N) {
        const std::int64_t BandLeft = std::max<std::int64_t>(From + N * W - W / 2, Rows.Left);
        const std::int64_t BandRight = std::min<std::int64_t>(From + N * W - W / 2 + W, Rows.Right);
        if (BandLeft < BandRight) {
          std::fill(Row.begin() + (BandLeft - Rows.Left), Row.begin() + (BandRight - Rows.Left),
                    TBitmap::Stored(StripeColor(RampIndex(N, ColumnWidth), P)));
        }
      }
      for (int Y = Rows.Top; Y < Rows.Bottom; ++Y) {
        std::memcpy(Bitmap.ScanLine(Y) + Rows.Left, Row.data(), Row.size() * sizeof(std::uint32_t));
      }
    }
    Canvas.MoveTo(int(From + (End - 1) * W), Bottom);
  }
  // The pen keeps the colour of the field's last stripe, whether or not it was on screen.
  Canvas.Pen.Color = StripeColor(RampIndex(Last, ColumnWidth), P);
}

void TDrawGrid::TmStepTimer() {
  if (!Active || FramePending) {
    return;
  }
  FramePending = true;
  if (PhaseFalling) {
    if (Phase > -3) {
      --Phase;
    } else if (Invertion) {
      PhaseFalling = false;
    } else {
      Finished = true;
    }
    return;
  }
  if (std::int64_t(Phase) <= std::int64_t(ColumnWidth) + 1) {
    ++Phase;
  } else if (Invertion) {
    Finished = true;
  } else {
    PhaseFalling = true;
  }
}

void TDrawGrid::TmCheckTimer() {
  if (Finished) {
    Finished = false;
    Stop();
  }
}
