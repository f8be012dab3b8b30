#pragma once
// One section of a training script, as a figure reads its keys from it: integer and Boolean keys
// default to 0 and false. The colours and the picture path are the loader's rules, which the
// section passes on.
#include "platform/TIniFile.h"
#include "platform/Types.h"

#include <QString>
#include <functional>
#include <utility>

// The two colours of a figure of the types that have colours.
struct TFigureColors {
  TColor Color1 = 0;
  TColor Color2 = 0;
};

// A picture a script names: the path under the picture folder as the name was written, and
// whether the name leaves that folder, in which case it is never opened.
struct TPicturePath {
  QString FileName;
  bool Outside = false;
};

class TScriptSection {
public:
  TScriptSection(const TIniFile& AScript, QString AName, std::function<TFigureColors()> AColors,
                 std::function<TPicturePath(const QString&)> AImagePath)
      : FScript(AScript), FName(std::move(AName)), FColors(std::move(AColors)),
        FImagePath(std::move(AImagePath)) {}

  const QString& Name() const { return FName; }
  int Int(const char* AKey) const { return FScript.ReadInteger(FName, Key(AKey), 0); }
  bool Bool(const char* AKey) const { return FScript.ReadBool(FName, Key(AKey), false); }
  long double Float(const char* AKey) const { return FScript.ReadFloat(FName, Key(AKey), 0); }
  QString String(const char* AKey, const QString& ADefault) const {
    return FScript.ReadString(FName, Key(AKey), ADefault);
  }
  // The figure's colours by the loader's colour rule: the script's or the user's.
  TFigureColors Colors() const { return FColors(); }
  // The path of a picture name of the script.
  TPicturePath ImagePath(const QString& AImageRoot) const { return FImagePath(AImageRoot); }

private:
  static QString Key(const char* AKey) { return QString::fromLatin1(AKey); }

  const TIniFile& FScript;
  QString FName;
  std::function<TFigureColors()> FColors;
  std::function<TPicturePath(const QString&)> FImagePath;
};
