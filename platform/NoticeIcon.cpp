/*
 * Uses the icon file only if it exists at the time of the call; otherwise the theme name.
 */
#include "NoticeIcon.h"

#include <QFileInfo>
#include <QUrl>

QString NoticeIcon(const TNotice& ANotice, bool AThemeHasIcon) {
  const QFileInfo File(ANotice.IconFile);
  if (AThemeHasIcon || ANotice.IconFile.isEmpty() || !File.isFile()) {
    return ANotice.Icon;
  }
  return QUrl::fromLocalFile(File.absoluteFilePath()).toString();
}
