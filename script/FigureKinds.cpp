/*
 * Maps script numbers to object types, and types to names and figures, through one constant table.
 * ObjectTypeOf checks a raw number first; the type it gives can then go to IsFigureType,
 * ObjectTypeName or MakeFigure, which share the lookup in KindOf. Settings has no row, so those
 * three treat a failed lookup as the type that makes no figure.
 */
#include "FigureKinds.h"

#include "figures/TDrawGrid.h"
#include "figures/TDrawImage.h"
#include "figures/TDrawIntro.h"
#include "figures/TDrawPlane.h"
#include "figures/TDrawPolygon.h"
#include "figures/TDrawRectangle.h"

#include <algorithm>
#include <iterator>

namespace {

using TMake = std::unique_ptr<TFigure> (*)(const TScriptSection&, const TScriptPlacement&);

// Figure keeps its concrete type until the return, so SetCoord, SetCoordCenter and SetProperties
// are called on TFigureClass itself; the return then converts it to the base pointer.
template <class TFigureClass, class TProperties>
std::unique_ptr<TFigure> Make(const TScriptSection& ASection, const TScriptPlacement& APlacement) {
  auto Figure = std::make_unique<TFigureClass>();
  if (APlacement.ByCenter) {
    Figure->SetCoordCenter(APlacement.Center, APlacement.Width, APlacement.Height);
  } else {
    Figure->SetCoord(APlacement.Left, APlacement.Top, APlacement.Right, APlacement.Bottom);
  }
  Figure->SetProperties(TProperties::Read(ASection));
  return Figure;
}

struct TFigureKind {
  TObjectType Type;
  const char* Name;
  TMake Make;
};

// Lookups compare Type, so the order of the rows does not matter.
const TFigureKind FigureKinds[] = {
    {TObjectType::Grid, "Grid", &Make<TDrawGrid, TDrawGridProperties>},
    {TObjectType::Intro, "Intro", &Make<TDrawIntro, TDrawIntroProperties>},
    {TObjectType::Plane, "Plane", &Make<TDrawPlane, TDrawPlaneProperties>},
    {TObjectType::Polygon, "Polygon", &Make<TDrawPolygon, TDrawPolygonProperties>},
    {TObjectType::Rectangle, "Rectangle", &Make<TDrawRectangle, TDrawRectangleProperties>},
    {TObjectType::Image, "Image", &Make<TDrawImage, TDrawImageProperties>},
};

const TFigureKind* KindOf(TObjectType AType) {
  const auto Found =
      std::find_if(std::begin(FigureKinds), std::end(FigureKinds),
                   [AType](const TFigureKind& AKind) { return AKind.Type == AType; });
  return Found == std::end(FigureKinds) ? nullptr : Found;
}

} // namespace

std::optional<TObjectType> ObjectTypeOf(int ANumber) {
  // Settings is a valid number without a row, so the loop below would miss it.
  if (ANumber == int(TObjectType::Settings)) {
    return TObjectType::Settings;
  }
  // A number counts only if a row has it: 4 gives Polygon, 8 gives nothing.
  for (const TFigureKind& Kind : FigureKinds) {
    if (int(Kind.Type) == ANumber) {
      return Kind.Type;
    }
  }
  return std::nullopt;
}

const char* ObjectTypeName(TObjectType AType) {
  const TFigureKind* Kind = KindOf(AType);
  return Kind ? Kind->Name : "Settings";
}

bool IsFigureType(TObjectType AType) {
  return KindOf(AType) != nullptr;
}

std::unique_ptr<TFigure> MakeFigure(TObjectType AType, const TScriptSection& ASection,
                                    const TScriptPlacement& APlacement) {
  const TFigureKind* Kind = KindOf(AType);
  return Kind ? Kind->Make(ASection, APlacement) : nullptr;
}
