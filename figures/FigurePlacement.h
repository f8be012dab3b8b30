#pragma once
// The placement of the figures that keep their edges: the edges alone, the edges and the size,
// or the edges, the size and the centre. By edges the size is taken from them and the centre is
// their middle; by centre the size is kept as given and the edges lie size div 2 from the centre
// each way (halving truncates toward zero, so an odd size gives one pixel less).
#include "FigureArea.h"

struct TFigureEdges {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  TRect EdgeRect() const { return {Left, Top, Right, Bottom}; }

protected:
  void PlaceByEdges(int ALeft, int ATop, int ARight, int ABottom) {
    Left = ALeft;
    Top = ATop;
    Right = ARight;
    Bottom = ABottom;
  }
  void PlaceByCenter(TPoint ACenter, int AWidth, int AHeight) {
    const TRect Edges = RectAround(ACenter.X, ACenter.Y, AWidth / 2, AHeight / 2);
    PlaceByEdges(Edges.Left, Edges.Top, Edges.Right, Edges.Bottom);
  }
};

struct TFigureBox : TFigureEdges {
  int Width = 0;
  int Height = 0;

protected:
  void PlaceByEdges(int ALeft, int ATop, int ARight, int ABottom) {
    TFigureEdges::PlaceByEdges(ALeft, ATop, ARight, ABottom);
    Width = ClampToInt(std::int64_t(ARight) - ALeft);
    Height = ClampToInt(std::int64_t(ABottom) - ATop);
  }
  void PlaceByCenter(TPoint ACenter, int AWidth, int AHeight) {
    TFigureEdges::PlaceByCenter(ACenter, AWidth, AHeight);
    Width = AWidth;
    Height = AHeight;
  }
};

struct TCenteredFigureBox : TFigureBox {
  int CenterX = 0;
  int CenterY = 0;

protected:
  void PlaceByEdges(int ALeft, int ATop, int ARight, int ABottom) {
    TFigureBox::PlaceByEdges(ALeft, ATop, ARight, ABottom);
    CenterX = int((std::int64_t(ALeft) + ARight) / 2);
    CenterY = int((std::int64_t(ATop) + ABottom) / 2);
  }
  void PlaceByCenter(TPoint ACenter, int AWidth, int AHeight) {
    TFigureBox::PlaceByCenter(ACenter, AWidth, AHeight);
    CenterX = ACenter.X;
    CenterY = ACenter.Y;
  }
};
