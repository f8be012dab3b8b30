// The training script loader: one INI file into a list of configured figures and their types.
#include "TSequencer.h"

#include "figures/TDrawGrid.h"
#include "figures/TDrawImage.h"
#include "figures/TDrawIntro.h"
#include "figures/TDrawPlane.h"
#include "figures/TDrawPolygon.h"
#include "figures/TDrawRectangle.h"
#include "platform/Platform.h"

#include <QDir>
#include <cmath>
#include <limits>

namespace {

const QString OptionsSection = QStringLiteral("Options");

// Nearest integer, an exact half to the even neighbour, held inside the int range so that a
// script with absurd coordinates stays defined.
int Scaled(int AValue, long double AScale) {
  // nearbyint follows the current rounding mode, which by default sends a half to the even
  // neighbour. At a width of 1280 the factor is 1.25, so 2 becomes 2.5 and gives 2, while 6
  // becomes 7.5 and gives 8.
  const long double Value = std::nearbyint(static_cast<long double>(AValue) * AScale);
  // The limits are tested on the floating value, before the cast, because converting a value
  // outside the int range is undefined in C++.
  if (Value >= static_cast<long double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (Value <= static_cast<long double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(Value);
}

// Factors from script coordinates, written for 1024 by 768, to the real screen. While Exact is
// true the callers skip the arithmetic altogether.
struct TScales {
  bool Exact = true;
  long double Kx = 1;
  long double Ky = 1;
};

// The screen is asked again on each call, so nothing is remembered between figures. The axes are
// independent: 1920 by 1080 gives Kx = 1.875 and Ky = 1.40625, which stretches a square into a
// wide rectangle.
TScales ScreenScales() {
  TScales Scales;
  const int Width = Platform().Desktop->ScreenWidth();
  const int Height = Platform().Desktop->ScreenHeight();
  // Both sides must match. A 1024 by 600 screen still goes through scaling, with Kx = 1 and Ky =
  // 0.78125.
  if (Width == 1024 && Height == 768) {
    return Scales;
  }
  Scales.Exact = false;
  Scales.Kx = static_cast<long double>(Width) / 1024.0L;
  Scales.Ky = static_cast<long double>(Height) / 768.0L;
  return Scales;
}

} // namespace

// Each edge is rounded on its own, so figures that share an edge in the script still share it on
// the screen. The width may then differ from the scaled width: at factor 1.25, edges 2 and 6
// become 2 and 8, 6 apart, though 4 scales to 5.
void TSequencer::ScaleRect(int& ALeft, int& ATop, int& ARight, int& ABottom) {
  const TScales Scales = ScreenScales();
  if (Scales.Exact) {
    return;
  }
  ALeft = Scaled(ALeft, Scales.Kx);
  ATop = Scaled(ATop, Scales.Ky);
  ARight = Scaled(ARight, Scales.Kx);
  ABottom = Scaled(ABottom, Scales.Ky);
}

// Here the size is scaled as a length, so equal sizes stay equal wherever the centre lies.
void TSequencer::ScaleCenter(TPoint& ACenter, int& AWidth, int& AHeight) {
  const TScales Scales = ScreenScales();
  if (Scales.Exact) {
    return;
  }
  ACenter.X = Scaled(ACenter.X, Scales.Kx);
  ACenter.Y = Scaled(ACenter.Y, Scales.Ky);
  AWidth = Scaled(AWidth, Scales.Kx);
  AHeight = Scaled(AHeight, Scales.Ky);
}

// Joins the script's picture name to the picture folder and compares the cleaned paths as text.
// With the folder /app/Image/, the name a/../b.jpg cleans to /app/Image/b.jpg and passes, while
// ../b.jpg cleans to /app/b.jpg and does not.
QString TSequencer::ImagePath(const QString& AImageRoot) const {
  // A profile string ends at its first NUL; file APIs would cut it there too.
  const QString Root = AImageRoot.left(AImageRoot.indexOf(QChar(0)));
  // indexOf gives -1 when there is no NUL, and left(-1) returns the whole string.
  const QString Joined = ImageDir + Root;
  // cleanPath drops the trailing slash, so the test below adds one back. Without it a sibling such
  // as /app/Image2 would count as lying inside /app/Image.
  const QString Folder = QDir::cleanPath(ImageDir);
  const QString Target = QDir::cleanPath(Joined);
  const bool Inside =
      !QDir::isAbsolutePath(Root) && (Target == Folder || Target.startsWith(Folder + u'/'));
  if (Inside) {
    return Joined;
  }
  // A name that leaves the picture folder is shown as written but can never be opened: a
  // trailing slash makes the last component a folder, which no picture is.
  return Joined + u'/';
}

// Fills both lists in section order, one entry in each per figure. If the file cannot be opened
// they stay empty and HasBackColor stays false; SmallPause and BackColor are not reset, so
// HasBackColor tells whether they come from this script.
void TSequencer::LoadScript(TFigureList& AFigures, std::vector<QString>& ATypes,
                            const QString& AFileName) {
  AFigures.clear();
  ATypes.clear();
  HasBackColor = false;
  const TIniFile Script(AFileName);
  if (!Script.CanOpen()) {
    Platform().Dialogs->ShowMessage(QStringLiteral("Cannot open file: ") + AFileName);
    return;
  }
  const QStringList Sections = Script.ReadSections();
  for (const QString& Section : Sections) {
    // A section without this key reads 0 and is passed over by the range test below.
    const int ObjectType = Script.ReadInteger(Section, QStringLiteral("ObjectType"), 0);
    const bool CoordType = Script.ReadBool(Section, QStringLiteral("CoordType"), false);
    auto Int = [&](const char* AKey) {
      return Script.ReadInteger(Section, QString::fromLatin1(AKey), 0);
    };
    auto Bool = [&](const char* AKey) {
      return Script.ReadBool(Section, QString::fromLatin1(AKey), false);
    };

    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    TPoint Center;
    int Width = 0;
    int Height = 0;
    if (CoordType) {
      Center.X = Int("Center.X");
      Center.Y = Int("Center.Y");
      Width = Int("Width");
      Height = Int("Height");
      ScaleCenter(Center, Width, Height);
    } else {
      Left = Int("Left");
      Top = Int("Top");
      Right = Int("Right");
      Bottom = Int("Bottom");
      ScaleRect(Left, Top, Right, Bottom);
    }

    // Type 7 carries settings, not a figure, so it enters neither list. If a script has several
    // such sections, the last one wins.
    if (ObjectType == 7) {
      HasBackColor = true;
      SmallPause = Int("SmallPause");
      BackColor = static_cast<TColor>(Int("BackColor"));
      continue;
    }
    // This must come before the switch, whose default branch stands for type 6: without it a
    // section of type 9 would become a picture.
    if (ObjectType < 1 || ObjectType > 6) {
      continue;
    }

    std::unique_ptr<TFigure> Owned;
    switch (ObjectType) {
    case 1:
      Owned = std::make_unique<TDrawGrid>();
      break;
    case 2:
      Owned = std::make_unique<TDrawIntro>();
      break;
    case 3:
      Owned = std::make_unique<TDrawPlane>();
      break;
    case 4:
      Owned = std::make_unique<TDrawPolygon>();
      break;
    case 5:
      Owned = std::make_unique<TDrawRectangle>();
      break;
    default:
      Owned = std::make_unique<TDrawImage>();
      break;
    }
    // The plain pointer is taken before ownership moves into the list. It stays valid because
    // moving a unique_ptr leaves the object where it is, even when the list grows.
    TFigure* Figure = Owned.get();
    AFigures.push_back(TFigureEntry{QStringLiteral("Object") + Section, std::move(Owned)});
    if (CoordType) {
      Figure->SetCoordCenter(Center, Width, Height);
    } else {
      Figure->SetCoord(Left, Top, Right, Bottom);
    }

    TColor Color1 = 0;
    TColor Color2 = 0;
    // Pictures take no colours. The others use the script's own pair unless the options turn
    // "Default Color" off; then one pair from the options serves all of them.
    if (ObjectType <= 5) {
      const bool DefaultColor =
          !OptionsIni ||
          OptionsIni->ReadBool(OptionsSection, QStringLiteral("Default Color"), true);
      if (DefaultColor) {
        Color1 = static_cast<TColor>(Int("Color"));
        Color2 = static_cast<TColor>(Int("SecondColor"));
      } else {
        Color1 = static_cast<TColor>(
            OptionsIni->ReadInteger(OptionsSection, QStringLiteral("Color1"), 0xFFFFFF));
        Color2 = static_cast<TColor>(
            OptionsIni->ReadInteger(OptionsSection, QStringLiteral("Color2"), 0));
      }
    }

    // The casts are unchecked and rely on the numbers matching those in the creating switch. A new
    // type needs a branch in both, and a wider range test above.
    switch (ObjectType) {
    case 1:
      static_cast<TDrawGrid*>(Figure)->SetProperties(
          Bool("Horizontal"), Color1, Color2, Int("ColumnCount"), Int("ColumnWidth"),
          Int("TmSizeStep"), Bool("Invertion"), Bool("Repeating"));
      break;
    case 2:
      static_cast<TDrawIntro*>(Figure)->SetProperties(
          Color1, Color2, Int("IntroRectSize"), Int("IntroRectWidth"), Int("TmSizeStep"),
          Int("SizeStep"), Int("TmColorSizeStep"), Int("ColorSizeStep"), Int("Mode"),
          Int("CounMove"), Script.ReadFloat(Section, QStringLiteral("Angle"), 0), Bool("Repeating"),
          Bool("RepeatingColor"), Bool("InvertDirect"), Bool("Invert"));
      break;
    case 3:
      static_cast<TDrawPlane*>(Figure)->SetProperties(
          Color1, Color2, Int("RectMinWidth"), Int("RectMaxWidth"), Int("TmSizeStep"),
          Int("SizeStep"), Int("CountMove"), Bool("Repeating"));
      break;
    case 4:
      static_cast<TDrawPolygon*>(Figure)->SetProperties(
          Color1, Color2, Int("PolygonMinWidth"), Int("PolygonMaxWidth"), Int("TmSizeStep"),
          Int("SizeStep"), Int("TmColorSizeStep"), Int("ColorSizeStep"), Int("Mode"),
          Int("CounMove"), Bool("Repeating"), Bool("RepeatingColor"), Bool("Invert"));
      break;
    case 5:
      static_cast<TDrawRectangle*>(Figure)->SetProperties(Color1, Color2, Int("Direction"),
                                                          Int("TmSizeStep"), Int("SizeStep"),
                                                          Int("Mode"), Bool("Repeating"));
      break;
    default:
      static_cast<TDrawImage*>(Figure)->SetProperties(
          ImagePath(
              Script.ReadString(Section, QStringLiteral("ImageRoot"), QStringLiteral("Black.JPG"))),
          Int("TmInterval"), Bool("Repeating"));
      break;
    }
    ATypes.push_back(QString::number(ObjectType));
  }
}
