#include "TTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

namespace {

QString ProgramFile(const QString& ALanguage) {
  return QStringLiteral("mirovale_") + ALanguage + QStringLiteral(".qm");
}

} // namespace

QString TTranslations::Choose(const QString& AFolder, const QStringList& AUiLanguages) {
  const QDir Folder(AFolder);
  for (const QString& Entry : AUiLanguages) {
    QString Name = Entry;
    Name.replace(QLatin1Char('-'), QLatin1Char('_'));
    const QString Language = Name.section(QLatin1Char('_'), 0, 0).toLower();
    if (Language == QStringLiteral("zh") || Language == QStringLiteral("c") ||
        Language == QStringLiteral("posix")) {
      return {};
    }
    for (const QString& Candidate : {Name, Language}) {
      if (!Candidate.isEmpty() && QFileInfo(Folder.filePath(ProgramFile(Candidate))).isFile()) {
        return Candidate;
      }
    }
  }
  return {};
}

TTranslations::TTranslations(const QString& AFolder, const QStringList& AUiLanguages)
    : FLanguage(Choose(AFolder, AUiLanguages)) {
  // A file that does not load (damaged, unreadable) leaves the program in Chinese.
  if (!FLanguage.isEmpty()) {
    FProgramInstalled = FProgram.load(ProgramFile(FLanguage), AFolder) &&
                        QCoreApplication::installTranslator(&FProgram);
    if (!FProgramInstalled) {
      FLanguage.clear();
    }
  }
  // Without Qt's files (Debian's qt6-translations-l10n) Qt's texts stay English.
  const QString QtName = FLanguage.isEmpty() ? QStringLiteral("zh_CN") : FLanguage;
  if (FQt.load(QStringLiteral("qtbase_") + QtName,
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    FQtInstalled = QCoreApplication::installTranslator(&FQt);
  }
}

TTranslations::~TTranslations() {
  if (FProgramInstalled) {
    QCoreApplication::removeTranslator(&FProgram);
  }
  if (FQtInstalled) {
    QCoreApplication::removeTranslator(&FQt);
  }
}
