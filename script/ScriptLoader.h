#pragma once
// The training script loader: one INI file into the configured figures in play order and the
// script's settings, with the placements scaled from the 1024 x 768 design screen.
#include "FigureKinds.h"
#include "figures/TFigure.h"
#include "figures/TScriptSection.h"
#include "platform/TIniFile.h"
#include "platform/Types.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// One figure of a script; its entry name is "Object" + the section's name.
struct TFigureEntry {
  QString Name;
  TObjectType Type = TObjectType::Grid;
  std::unique_ptr<TFigure> Figure;
};
using TFigureList = std::vector<TFigureEntry>;

// A settings section: the pause between figures (ms) and the backdrop's colour.
struct TScriptSettings {
  int SmallPause = 0;
  TColor BackColor = 0;
};

struct TLoadedScript {
  TFigureList Figures;
  // From the last settings section; none means no backdrop and no pause.
  std::optional<TScriptSettings> Settings;
};

// How large a script may be: a larger one is refused as a whole, so that what a visualization
// (and the check of a script) holds stays small whatever file is put in the scripts' folder.
inline constexpr qint64 MaxScriptBytes = 1 << 20;
inline constexpr int MaxScriptSections = 1000;

// Where the script AFileName passes one of the limits: the 1-based line at which it does (the
// first line past MaxScriptBytes, the header of section MaxScriptSections + 1) and the message.
struct TScriptOverLimit {
  int Line = 0;
  QString Message;
};
std::optional<TScriptOverLimit> ScriptOverLimits(const QString& AFileName);

// Reads the script AFileName. A script past the limits is reported in a message box with its
// line and gives nothing. Pictures are looked up in AImageDir (ending in '/'); AOptionsIni,
// when given, holds the user's colour choice. A script that cannot be read is reported in a
// message box and gives nothing; a missing one gives nothing without a message. AReads, when
// given, hears of every key of the script read, with what it is read as.
TLoadedScript LoadScript(const QString& AFileName, const QString& AImageDir,
                         const TIniFile* AOptionsIni, const TKeyReads* AReads = nullptr);

// Design-screen coordinates to the primary screen's, in place; exact on a 1024 x 768 screen.
void ScaleRect(int& ALeft, int& ATop, int& ARight, int& ABottom);
void ScaleCenter(TPoint& ACenter, int& AWidth, int& AHeight);

// AImageDir + AImageRoot, marked outside when that leaves AImageDir.
TPicturePath ImagePath(const QString& AImageDir, const QString& AImageRoot);
