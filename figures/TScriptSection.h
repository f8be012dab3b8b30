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

// "#RRGGBB", red first as on the web, as a colour value 0x00BBGGRR; false for any other text.
inline bool ParseHashColor(const QString& AText, TColor& AColor) {
  const QString Text = AText.trimmed();
  if (Text.size() != 7 || Text[0] != QLatin1Char('#')) {
    return false;
  }
  unsigned Rgb = 0;
  for (const QChar C : Text.mid(1)) {
    const int Digit = C.isDigit() ? C.unicode() - '0'
                      : (C.toLower() >= QLatin1Char('a') && C.toLower() <= QLatin1Char('f'))
                          ? C.toLower().unicode() - 'a' + 10
                          : -1;
    if (Digit < 0) {
      return false;
    }
    Rgb = Rgb << 4 | unsigned(Digit);
  }
  AColor = RGB(int(Rgb >> 16), int(Rgb >> 8), int(Rgb));
  return true;
}

// What a key is read as, told to whoever watches the reads of a script (the script check).
enum class TKeyKind { Integer, Boolean, Float, Text, Color };
using TKeyReads = std::function<void(const QString& ASection, const QString& AKey, TKeyKind AKind)>;

class TScriptSection {
public:
  // AReads, when given, hears of every key read and outlives the section.
  TScriptSection(const TIniFile& AScript, QString AName, std::function<TFigureColors()> AColors,
                 std::function<TPicturePath(const QString&)> AImagePath,
                 const TKeyReads* AReads = nullptr)
      : FScript(AScript), FName(std::move(AName)), FColors(std::move(AColors)),
        FImagePath(std::move(AImagePath)), FReads(AReads) {}

  const QString& Name() const { return FName; }
  int Int(const char* AKey) const {
    return FScript.ReadInteger(FName, Key(AKey, TKeyKind::Integer), 0);
  }
  bool Bool(const char* AKey) const {
    return FScript.ReadBool(FName, Key(AKey, TKeyKind::Boolean), false);
  }
  long double Float(const char* AKey) const {
    return FScript.ReadFloat(FName, Key(AKey, TKeyKind::Float), 0);
  }
  QString String(const char* AKey, const QString& ADefault) const {
    return FScript.ReadString(FName, Key(AKey, TKeyKind::Text), ADefault);
  }
  // A colour as the script writes it: a whole number 0x00BBGGRR or "#RRGGBB", 0 when missing or
  // bad.
  TColor Color(const char* AKey) const {
    const QString Name = Key(AKey, TKeyKind::Color);
    TColor Hash = 0;
    if (ParseHashColor(FScript.ReadString(FName, Name, QString()), Hash)) {
      return Hash;
    }
    return static_cast<TColor>(FScript.ReadInteger(FName, Name, 0));
  }
  // The figure's colours by the loader's colour rule: the script's or the user's.
  TFigureColors Colors() const { return FColors(); }
  // The path of a picture name of the script.
  TPicturePath ImagePath(const QString& AImageRoot) const { return FImagePath(AImageRoot); }

private:
  QString Key(const char* AKey, TKeyKind AKind) const {
    QString Name = QString::fromLatin1(AKey);
    if (FReads) {
      (*FReads)(FName, Name, AKind);
    }
    return Name;
  }

  const TIniFile& FScript;
  QString FName;
  std::function<TFigureColors()> FColors;
  std::function<TPicturePath(const QString&)> FImagePath;
  const TKeyReads* FReads;
};
