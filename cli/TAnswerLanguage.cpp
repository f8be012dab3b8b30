/*
 * Finds the layout from the executable's path, after making an application object if needed, and
 * hands FTranslations its translations folder and the system's languages.
 */
#include "TAnswerLanguage.h"

#include "base/TAppLayout.h"

#include <QLocale>

TAnswerLanguage::TAnswerLanguage() {
  if (!QCoreApplication::instance()) {
    FCore.emplace(FArgc, FArgv);
  }
  const TAppLayout Layout =
      TAppLayout::Find(QCoreApplication::applicationFilePath(), QString(), QString());
  FTranslations.emplace(Layout.AppDir + QStringLiteral("translations/"),
                        QLocale::system().uiLanguages());
}
