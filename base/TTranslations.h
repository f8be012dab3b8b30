#pragma once
// The program's texts in the user's language. Chinese is the language of the source texts: with
// a Chinese locale, C/POSIX or a language that has no translation, no translator of the program
// is installed and Qt's own texts (standard buttons, the colour dialog) are Qt's Chinese ones, so
// the program looks as it always has.
#include <QString>
#include <QStringList>
#include <QTranslator>

class TTranslations {
public:
  // AFolder holds the translations, "mirovale_<language>.qm"; AUiLanguages are the user's
  // languages, most wanted first, as QLocale::uiLanguages() gives them ("en-US", "zh-Hans-CN").
  // Installs the program's translator and Qt's own for the language chosen.
  TTranslations(const QString& AFolder, const QStringList& AUiLanguages);
  ~TTranslations();
  TTranslations(const TTranslations&) = delete;
  TTranslations& operator=(const TTranslations&) = delete;

  // The first of AUiLanguages that is Chinese, C/POSIX, or has a translation in AFolder (tried
  // as the whole name, "en_US", then the language alone, "en"). Empty for Chinese, which is
  // also the answer when none of them matches.
  static QString Choose(const QString& AFolder, const QStringList& AUiLanguages);

  // The language chosen, as Choose gives it.
  const QString& Language() const { return FLanguage; }

private:
  QString FLanguage;
  QTranslator FProgram;
  QTranslator FQt;
  bool FProgramInstalled = false;
  bool FQtInstalled = false;
};
