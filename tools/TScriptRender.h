#pragma once
// --render: a training script's screen at one moment, or its whole course on one contact sheet,
// drawn by the program's own loader, sequencer, backdrop and figures on the virtual clock,
// without a display and without the single-instance lock.
#include "platform/Types.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <variant>

// The user's two colours, which replace every figure's colours as the settings do.
struct TUserColors {
  TColor Color1 = 0xFFFFFF;
  TColor Color2 = 0;
};

struct TRenderRequest {
  QString Script;
  TPoint Screen{1024, 768};
  // One frame: the time in ms and the PNG to write.
  std::optional<std::int64_t> At;
  QString Out;
  // Or a contact sheet: the PNG to write and the time between its frames in ms.
  QString Sheet;
  std::int64_t Every = 2000;
  std::optional<TUserColors> Colors;
  QString ImageDir; // empty: the Image/ folder of the layout the program runs from
};

// The most frames a contact sheet holds.
constexpr int MaxSheetFrames = 400;

// The request the arguments after "--render" make, or the message that says what is wrong.
std::variant<TRenderRequest, QString> ParseRenderArguments(const QStringList& AArguments);
// Runs "--render" with the arguments that follow it: 0 when the picture was written, 1 when the
// script or the picture folder could not be read or the picture not written, 2 for a usage
// error (a sheet of more than MaxSheetFrames frames too). Messages go to stderr.
int RunRender(const QStringList& AArguments);
