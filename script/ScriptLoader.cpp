#include "ScriptLoader.h"

#include "base/TOptions.h"
#include "platform/Platform.h"
#include "platform/TIniText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Nearest integer, an exact half to the even neighbour, held inside the int range so that a
// script with absurd coordinates stays defined.
int Scaled(int AValue, long double AScale) {
  const long double Value = std::nearbyint(static_cast<long double>(AValue) * AScale);
  // The limits are tested before the cast, because casting a floating value outside the int range
  // is undefined.
  if (Value >= static_cast<long double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (Value <= static_cast<long double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(Value);
}

struct TScales {
  bool Exact = true;
  long double Kx = 1;
  long double Ky = 1;
};

// Each axis has its own factor, so a 1280 x 768 screen gives Kx 1.25 and Ky 1, and shapes stretch
// sideways.
TScales ScreenScales() {
  TScales Scales;
  const int Width = Platform().Desktop->ScreenWidth();
  const int Height = Platform().Desktop->ScreenHeight();
  if (Width == 1024 && Height == 768) {
    return Scales;
  }
  Scales.Exact = false;
  Scales.Kx = static_cast<long double>(Width) / 1024.0L;
  Scales.Ky = static_cast<long double>(Height) / 768.0L;
  return Scales;
}

} // namespace

// Each edge is rounded by itself, so figures that share an edge still share it afterwards, but a
// width can differ by a pixel from its own scaled value. With Kx 1.25, Left 1 and Right 3 become 1
// and 4, a width of 3, where 2 scaled directly gives 2.
void ScaleRect(int& ALeft, int& ATop, int& ARight, int& ABottom) {
  const TScales Scales = ScreenScales();
  if (Scales.Exact) {
    return;
  }
  ALeft = Scaled(ALeft, Scales.Kx);
  ATop = Scaled(ATop, Scales.Ky);
  ARight = Scaled(ARight, Scales.Kx);
  ABottom = Scaled(ABottom, Scales.Ky);
}

void ScaleCenter(TPoint& ACenter, int& AWidth, int& AHeight) {
  const TScales Scales = ScreenScales();
  if (Scales.Exact) {
    return;
  }
  ACenter.X = Scaled(ACenter.X, Scales.Kx);
  ACenter.Y = Scaled(ACenter.Y, Scales.Ky);
  AWidth = Scaled(AWidth, Scales.Kx);
  AHeight = Scaled(AHeight, Scales.Ky);
}

TPicturePath ImagePath(const QString& AImageDir, const QString& AImageRoot) {
  // A profile string ends at its first NUL; file APIs would cut it there too.
  const QString Root = AImageRoot.left(AImageRoot.indexOf(QChar(0)));
  const QString Joined = AImageDir + Root;
  const QString Folder = QDir::cleanPath(AImageDir);
  const QString Target = QDir::cleanPath(Joined);
  // Both paths are cleaned first, so ".." is resolved: "pics/" with "../a.png" becomes "a.png",
  // which is outside. The added slash keeps a sibling such as "pics2/a.png" from passing as part
  // of "pics".
  const bool Inside =
      !QDir::isAbsolutePath(Root) && (Target == Folder || Target.startsWith(Folder + u'/'));
  return {.FileName = Joined, .Outside = !Inside};
}

std::optional<TScriptOverLimit> ScriptOverLimits(const QString& AFileName) {
  QFile File(AFileName);
  if (!File.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  // Only as much is read as the limit allows, and one byte more to see it passed. The limit
  // passed first in the file is the one reported.
  const QByteArray Bytes = File.read(MaxScriptBytes + 1);
  const TIniText Text(Bytes.left(MaxScriptBytes));
  if (Text.SectionNames().size() > MaxScriptSections) {
    return TScriptOverLimit{
        Text.Outline().Sections[std::size_t(MaxScriptSections)].Line,
        QCoreApplication::translate("ScriptLoader", "脚本超过 %1 节的上限, 不会播放")
            .arg(MaxScriptSections)};
  }
  if (Bytes.size() > MaxScriptBytes) {
    return TScriptOverLimit{
        int(Bytes.left(MaxScriptBytes).count('\n')) + 1,
        QCoreApplication::translate("ScriptLoader", "脚本超过 %1 字节的上限, 不会播放")
            .arg(MaxScriptBytes)};
  }
  return std::nullopt;
}

TLoadedScript LoadScript(const QString& AFileName, const QString& AImageDir,
                         const TIniFile* AOptionsIni, const TKeyReads* AReads) {
  TLoadedScript Loaded;
  const TIniFile Script(AFileName);
  if (!Script.CanOpen()) {
    Platform().Dialogs->ShowMessage(
        QCoreApplication::translate("ScriptLoader", "Cannot open file: ") + AFileName);
    return Loaded;
  }
  // The size before anything is read, the sections as the reads below see them; only a script
  // past a limit is read again, for the line.
  const auto Refused = [&AFileName] {
    const std::optional<TScriptOverLimit> Over = ScriptOverLimits(AFileName);
    if (Over) {
      Platform().Dialogs->ShowMessage(
          QStringLiteral("%1:%2: %3").arg(AFileName).arg(Over->Line).arg(Over->Message));
    }
    return Over.has_value();
  };
  if (QFileInfo(AFileName).size() > MaxScriptBytes && Refused()) {
    return Loaded;
  }
  // The colour rule, asked once for each figure that has colours: the script's colours, or the
  // user's two when they have turned the default colours off. The settings are read at the first
  // figure that asks.
  std::optional<TOptions> User;
  auto Colors = [AOptionsIni, AReads, &Script, &User](const QString& ASection) {
    if (AOptionsIni && !User) {
      User = TOptions::Read(*AOptionsIni);
    }
    if (!User || User->DefaultColor) {
      const TScriptSection Own(Script, ASection, {}, {}, AReads);
      return TFigureColors{.Color1 = Own.Color("Color"), .Color2 = Own.Color("SecondColor")};
    }
    return TFigureColors{.Color1 = User->Color1, .Color2 = User->Color2};
  };
  const QStringList Sections = Script.ReadSections();
  if (Sections.size() > MaxScriptSections && Refused()) {
    return Loaded;
  }
  for (const QString& Name : Sections) {
    const TScriptSection Section(
        Script, Name, [&Colors, &Name] { return Colors(Name); },
        [&AImageDir](const QString& AImageRoot) { return ImagePath(AImageDir, AImageRoot); },
        AReads);
    const std::optional<TObjectType> Type = ObjectTypeOf(Section.Int("ObjectType"));
    if (!Type) {
      continue;
    }
    if (*Type == TObjectType::Settings) {
      Loaded.Settings = TScriptSettings{.SmallPause = Section.Int("SmallPause"),
                                        .BackColor = Section.Color("BackColor")};
      continue;
    }

    TScriptPlacement Placement;
    Placement.ByCenter = Section.Bool("CoordType");
    if (Placement.ByCenter) {
      Placement.Center = {Section.Int("Center.X"), Section.Int("Center.Y")};
      Placement.Width = Section.Int("Width");
      Placement.Height = Section.Int("Height");
      ScaleCenter(Placement.Center, Placement.Width, Placement.Height);
    } else {
      Placement.Left = Section.Int("Left");
      Placement.Top = Section.Int("Top");
      Placement.Right = Section.Int("Right");
      Placement.Bottom = Section.Int("Bottom");
      ScaleRect(Placement.Left, Placement.Top, Placement.Right, Placement.Bottom);
    }
    Loaded.Figures.push_back(TFigureEntry{.Name = QStringLiteral("Object") + Name,
                                          .Type = *Type,
                                          .Figure = MakeFigure(*Type, Section, Placement)});
  }
  return Loaded;
}
