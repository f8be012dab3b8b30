#pragma once
// The check of a training script for its author: what the loader and the figures would meet
// when the program plays it, each problem at its line, and the course of the visualization on
// the virtual clock.
#include "TScriptRun.h"
#include "platform/Types.h"
#include "platform/fake/TFakePlatform.h"
#include "script/ScriptLoader.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// One problem, at the line it comes from (0: the whole file); Key may be empty, and so may
// Section, with InSection false, for the whole file or a key before the first section.
struct TCheckProblem {
  int Line = 0;
  QString Section;
  QString Key;
  QString Message;
  bool InSection = true;
};

struct TScriptCheck {
  std::vector<TCheckProblem> Problems; // in line order
  std::vector<TPlayedFigure> Figures;  // in play order
  std::optional<TScriptSettings> Settings;
  bool Ended = false;     // the visualization ended within the limit
  std::int64_t Total = 0; // ms from the start to its end, or to the limit
};

// How long a check plays a script on the virtual clock before it calls it endless.
constexpr std::int64_t CheckPlayLimit = 10 * 60 * 1000;

// Checks AScriptFile as the program would play it on a screen of AScreen with the pictures of
// AImageDir (ending in '/'), on the installed fake platform, playing at most ALimit ms.
TScriptCheck CheckScript(TFakePlatform& AFake, const QString& AScriptFile, TPoint AScreen,
                         const QString& AImageDir, std::int64_t ALimit = CheckPlayLimit);
// The report: one line per problem as "AName:LINE: [Section] Key: message", then the summary.
QStringList CheckReport(const QString& AName, TPoint AScreen, const TScriptCheck& ACheck);

// The --check command: "SCRIPT.ini [--size WxH] [--image-dir DIR]". 0 when the script would
// play as written, 1 when it has problems, 2 for a usage error.
int RunScriptCheck(const QStringList& AArguments);
