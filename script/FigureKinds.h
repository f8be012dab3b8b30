#pragma once
// The object types of a training script and the one table that turns a figure type into the
// figure its section describes. A new figure is one row here plus its folder entry.
#include "figures/TFigure.h"
#include "figures/TScriptSection.h"

#include <memory>
#include <optional>

enum class TObjectType {
  Grid = 1,
  Intro = 2,
  Plane = 3,
  Polygon = 4,
  Rectangle = 5,
  Image = 6,
  Settings = 7, // the pause between figures and the backdrop colour; no figure
};

// Where a section places its figure, already scaled to the screen.
struct TScriptPlacement {
  bool ByCenter = false;
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  TPoint Center;
  int Width = 0;
  int Height = 0;
};

// The object type a script's number names, if it names one.
std::optional<TObjectType> ObjectTypeOf(int ANumber);
// The type's name as a script author knows it ("Grid", ..., "Settings").
const char* ObjectTypeName(TObjectType AType);
// True for the types that make a figure.
bool IsFigureType(TObjectType AType);
// The figure of AType (a figure type) from its section: created, placed, then configured.
std::unique_ptr<TFigure> MakeFigure(TObjectType AType, const TScriptSection& ASection,
                                    const TScriptPlacement& APlacement);
