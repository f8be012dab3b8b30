// Which translation the user's languages choose, and what installing it changes: the program's
// texts and Qt's own (standard buttons) in the same language.
#include "base/TTranslations.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifndef MV_TRANSLATIONS_DIR
#error "MV_TRANSLATIONS_DIR: the built translations folder, set by the build"
#endif

namespace {

const QString Built = QStringLiteral(MV_TRANSLATIONS_DIR);

// Looks the text up in Qt's own context. With no translator installed, translate() hands back the
// source text, so "OK" can mean English or nothing installed.
QString QtOk() {
  return QCoreApplication::translate("QPlatformTheme", "OK");
}

// The program's source texts are Chinese, so an untranslated lookup returns the Chinese text
// itself.
QString ProgramText() {
  return QCoreApplication::translate("CommandLine", "显示版本并退出");
}

} // namespace

TEST(Translations, TheFirstLanguageThatIsChineseOrTranslatedWins) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  // The file stays empty: Choose goes by its presence, not by what is in it.
  QFile Qm(Folder.filePath(QStringLiteral("mirovale_en.qm")));
  ASSERT_TRUE(Qm.open(QIODevice::WriteOnly));
  Qm.close();
  struct TCase {
    QStringList UiLanguages;
    QString Chosen;
  };
  // The list is walked in order. For de-DE, de, en-US, en the German entries have no file and are
  // passed over, so "en" wins; for fr, C, en the walk ends at C, which stands for the Chinese
  // source and gives the empty name.
  const TCase Cases[] = {
      {{"zh-CN", "zh-Hans-CN", "zh"}, ""},
      {{"zh-TW", "zh-Hant-TW", "zh"}, ""},
      {{"C"}, ""},
      {{"POSIX"}, ""},
      {{}, ""},
      {{"en-US", "en-Latn-US", "en"}, "en"},
      {{"en-GB", "en-Latn-GB"}, "en"},
      {{"de-DE", "de-Latn-DE", "de"}, ""},
      {{"de-DE", "de", "en-US", "en"}, "en"},
      {{"zh-CN", "zh", "en", "en-US"}, ""},
      {{"fr", "C", "en"}, ""},
  };
  for (const TCase& Case : Cases) {
    EXPECT_EQ(TTranslations::Choose(Folder.path(), Case.UiLanguages), Case.Chosen)
        << Case.UiLanguages.join(u',').toStdString();
  }
  EXPECT_EQ(TTranslations::Choose(Folder.path() + QStringLiteral("/none"), {"en-US", "en"}), "");
}

// With several translations present: a regional one before its language, and the user's order
// of languages before the order of the two candidates each gives.
TEST(Translations, ARegionalTranslationComesBeforeItsLanguageAndTheUsersOrderFirst) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  for (const char* Name : {"en", "en_GB", "pt", "pt_BR", "de_AT"}) {
    QFile Qm(Folder.filePath(QStringLiteral("mirovale_%1.qm").arg(QLatin1String(Name))));
    ASSERT_TRUE(Qm.open(QIODevice::WriteOnly));
  }
  struct TCase {
    QStringList UiLanguages;
    QString Chosen;
  };
  const TCase Cases[] = {
      {{"en-GB", "en-Latn-GB", "en"}, "en_GB"},
      {{"en-US", "en-Latn-US", "en"}, "en"},
      {{"en"}, "en"},
      {{"pt-BR", "pt-Latn-BR", "pt"}, "pt_BR"},
      {{"pt-PT", "pt"}, "pt"},
      // The first language's own translation wins over a regional one further down the list.
      {{"en-US", "pt-BR"}, "en"},
      {{"pt", "en-GB"}, "pt"},
      // A region alone has no language file to fall back on.
      {{"de-DE", "de", "en-GB"}, "en_GB"},
      {{"de-AT", "en"}, "de_AT"},
  };
  for (const TCase& Case : Cases) {
    EXPECT_EQ(TTranslations::Choose(Folder.path(), Case.UiLanguages), Case.Chosen)
        << ::testing::PrintToString(Case.UiLanguages);
  }
}

// The inner block ends the English object's life, and with it its translators, before the Chinese
// ones are built.
TEST(Translations, EnglishTranslatesTheProgramAndQtChineseKeepsTheSourceAndQtsChinese) {
  {
    const TTranslations English(Built, {"en-US", "en-Latn-US", "en"});
    EXPECT_EQ(English.Language(), "en");
    EXPECT_EQ(ProgramText(), "show the version and exit");
    EXPECT_EQ(QtOk(), "OK");
  }
  for (const QStringList& Languages :
       {QStringList{"zh-CN", "zh"}, QStringList{"C"}, QStringList{"de-DE", "de"}}) {
    const TTranslations Chinese(Built, Languages);
    EXPECT_EQ(Chinese.Language(), "");
    EXPECT_EQ(ProgramText(), "显示版本并退出");
    EXPECT_EQ(QtOk(), "确定") << "needs qt6-translations-l10n";
  }
  // Each one is removed again when it goes.
  EXPECT_EQ(QtOk(), "OK");
}

// The file's name is enough for it to be chosen, but loading it fails. The language then falls
// back to the empty name, and Qt's Chinese texts are installed with it, so the buttons match the
// program.
TEST(Translations, ADamagedFileLeavesTheProgramChinese) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  QFile Qm(Folder.filePath(QStringLiteral("mirovale_en.qm")));
  ASSERT_TRUE(Qm.open(QIODevice::WriteOnly));
  Qm.write("not a translation");
  Qm.close();
  const TTranslations Damaged(Folder.path(), {"en-US", "en"});
  EXPECT_EQ(Damaged.Language(), "");
  EXPECT_EQ(ProgramText(), "显示版本并退出");
  EXPECT_EQ(QtOk(), "确定");
}
