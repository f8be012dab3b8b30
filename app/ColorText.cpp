/*
 * Turns a colour into a translated phrase. ColorText unpacks the three channels into a QColor,
 * ColorName picks an untranslated name from them, and that name is translated and joined with the
 * channel levels. A colour whose channels nearly agree is named by its lightness, and one with a
 * clear tint by its hue.
 */
#include "ColorText.h"

#include <QColor>
#include <QCoreApplication>

namespace {

// The untranslated name, for QCoreApplication::translate in the context "ColorText".
const char* ColorName(const QColor& AColor) {
  const int Lightness = AColor.lightness();
  // The gap between the strongest and weakest channel: 200, 190, 185 gives 15, so it is called
  // grey and its faint hue is not looked at.
  const int Spread = std::max({AColor.red(), AColor.green(), AColor.blue()}) -
                     std::min({AColor.red(), AColor.green(), AColor.blue()});
  if (Spread < 24) {
    if (Lightness < 40) {
      return QT_TRANSLATE_NOOP("ColorText", "黑色");
    }
    if (Lightness > 215) {
      return QT_TRANSLATE_NOOP("ColorText", "白色");
    }
    return QT_TRANSLATE_NOOP("ColorText", "灰色");
  }
  // Hue names by the upper end of their range, in degrees.
  struct THueName {
    int Upto;
    const char* Name;
  };
  // Red stands at both ends because hue is a circle: 10 falls in the first row and 350 in the
  // last.
  static const THueName Hues[] = {{15, QT_TRANSLATE_NOOP("ColorText", "红色")},
                                  {45, QT_TRANSLATE_NOOP("ColorText", "橙色")},
                                  {70, QT_TRANSLATE_NOOP("ColorText", "黄色")},
                                  {160, QT_TRANSLATE_NOOP("ColorText", "绿色")},
                                  {200, QT_TRANSLATE_NOOP("ColorText", "青色")},
                                  {260, QT_TRANSLATE_NOOP("ColorText", "蓝色")},
                                  {290, QT_TRANSLATE_NOOP("ColorText", "紫色")},
                                  {345, QT_TRANSLATE_NOOP("ColorText", "品红色")},
                                  {360, QT_TRANSLATE_NOOP("ColorText", "红色")}};
  const int Hue = AColor.hslHue();
  for (const THueName& Row : Hues) {
    // The bound itself belongs to the next row: a hue of 45 fails 45 < 45 and takes the row of 70.
    if (Hue < Row.Upto) {
      return Row.Name;
    }
  }
  return Hues[0].Name;
}

} // namespace

QString ColorText(TColor AColor) {
  const QColor Color(GetRValue(AColor), GetGValue(AColor), GetBValue(AColor));
  return QStringLiteral("%1 (%2, %3, %4)")
      .arg(QCoreApplication::translate("ColorText", ColorName(Color)))
      .arg(Color.red())
      .arg(Color.green())
      .arg(Color.blue());
}
