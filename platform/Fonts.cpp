/*
 * Builds fonts that carry a list of fallback families, so Qt can take a glyph from a later family
 * when the first lacks it.
 */
#include "Fonts.h"

#include <QStringList>

namespace {

const QStringList& CjkFallbacks() {
  static const QStringList Families{
      QStringLiteral("SimSun"),           QStringLiteral("WenQuanYi Zen Hei"),
      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"),
      QStringLiteral("AR PL UMing CN"),   QStringLiteral("Droid Sans Fallback")};
  return Families;
}

QFont MakeFont(const QString& AFamily, int APixelSize, bool ABold) {
  QFont Font(AFamily);
  // The requested family stays in front: an Arial font draws Latin text in Arial and looks to the
  // CJK families for Chinese characters.
  QStringList Families{AFamily};
  Families << CjkFallbacks();
  Font.setFamilies(Families);
  Font.setPixelSize(APixelSize);
  Font.setBold(ABold);
  return Font;
}

} // namespace

QFont SongFont(int APixelSize, bool ABold) {
  return MakeFont(QStringLiteral("宋体"), APixelSize, ABold);
}

QFont ArialFont(int APixelSize, bool ABold) {
  return MakeFont(QStringLiteral("Arial"), APixelSize, ABold);
}
