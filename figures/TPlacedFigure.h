#pragma once
// A figure that keeps its placement as one of the structs of FigurePlacement.h, with the
// placement operations every such figure has: refused while Active.
#include "FigurePlacement.h"
#include "TWindowedFigure.h"

template <class TPlacement> class TPlacedFigure : public TWindowedFigure, public TPlacement {
public:
  bool SetCoord(int ALeft, int ATop, int ARight, int ABottom) override {
    if (Active) {
      return false;
    }
    this->PlaceByEdges(ALeft, ATop, ARight, ABottom);
    return true;
  }
  bool SetCoordCenter(TPoint ACenter, int AWidth, int AHeight) override {
    if (Active) {
      return false;
    }
    this->PlaceByCenter(ACenter, AWidth, AHeight);
    return true;
  }
};
