#pragma once
// A contact sheet of a script's course: a grid of small frames, each labelled with its time and
// the figure playing, and under it a timeline bar of the figures and the pauses between them.
#include "TScriptRun.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

struct TSheetFrame {
  std::int64_t At = 0; // ms after the start
  QString Playing;     // what plays then, as the label says it
  QImage Picture;      // the screen, already shrunk to the sheet's frame size
};

struct TSheetContent {
  QString Title;
  QSize Screen;
  std::int64_t Every = 0; // ms between two frames
  std::int64_t End = 0;   // when the visualization ended
  std::vector<TSheetFrame> Frames;
  std::vector<TPlayedFigure> Course;
};

// The size a frame of AScreen takes on the sheet.
QSize SheetFrameSize(const QSize& AScreen);
// The name a figure type goes by on the sheet ("网格", "图片", ...).
QString FigureKindName(TObjectType AType);
QImage DrawContactSheet(const TSheetContent& AContent);
