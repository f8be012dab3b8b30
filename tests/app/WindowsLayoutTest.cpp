// The layouts on Windows: installed below Program Files (or the user's own programs folder), the
// settings and the history go to %APPDATA%\Mirovale; run from any other folder, everything stays
// beside mirovale.exe. The data and Tallowin.dll are beside the executable in both.
#include "base/TAppLayout.h"

#include <gtest/gtest.h>

namespace {

// Two folders are written with backslashes and one with forward slashes, while the executables
// below all use backslashes. The "one user" case matches only if both spellings count as the same.
const QStringList ProgramFolders = {QStringLiteral("C:\\Program Files"),
                                    QStringLiteral("C:\\Program Files (x86)"),
                                    QStringLiteral("C:/Users/Li/AppData/Local/Programs")};
const QString AppData = QStringLiteral("C:\\Users\\Li\\AppData\\Roaming");

// AppDir is the expected folder with forward slashes and a final slash, which file names are
// appended to directly.
struct TCase {
  const char* Name;
  const char* Executable;
  bool Installed;
  const char* AppDir;
};

} // namespace

// A folder must match as a whole: "Program Files Old" begins with the same text but is outside.
// Letter case does not matter for the match, yet AppDir keeps the spelling given. Dot-dot is
// resolved first, so C:\Program Files\..\Mirovale becomes C:/Mirovale/ and is not installed.
TEST(WindowsLayout, TheExecutablesFolderTellsTheLayout) {
  const TCase Cases[] = {
      {"all users", "C:\\Program Files\\Mirovale\\mirovale.exe", true,
       "C:/Program Files/Mirovale/"},
      {"32-bit folder", "C:\\Program Files (x86)\\Mirovale\\mirovale.exe", true,
       "C:/Program Files (x86)/Mirovale/"},
      {"one user", "C:\\Users\\Li\\AppData\\Local\\Programs\\Mirovale\\mirovale.exe", true,
       "C:/Users/Li/AppData/Local/Programs/Mirovale/"},
      {"case differs", "c:\\PROGRAM FILES\\Mirovale\\mirovale.exe", true,
       "c:/PROGRAM FILES/Mirovale/"},
      {"portable on a stick", "E:\\Tools\\Mirovale\\mirovale.exe", false, "E:/Tools/Mirovale/"},
      {"a name that only starts like Program Files",
       "C:\\Program Files Old\\Mirovale\\mirovale.exe", false, "C:/Program Files Old/Mirovale/"},
      {"dot-dot out of Program Files", "C:\\Program Files\\..\\Mirovale\\mirovale.exe", false,
       "C:/Mirovale/"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TAppLayout Layout =
        TAppLayout::FindWindows(QString::fromUtf8(Case.Executable), ProgramFolders, AppData);
    EXPECT_EQ(Layout.Installed, Case.Installed);
    EXPECT_EQ(Layout.AppDir, QString::fromUtf8(Case.AppDir));
    EXPECT_EQ(Layout.HookLibrary, Layout.AppDir + QStringLiteral("Tallowin.dll"));
    // Installed cases share one settings folder whichever program folder they lie in; a portable
    // one gets, for example, E:/Tools/Mirovale/Options.ini.
    const QString Settings =
        Case.Installed ? QStringLiteral("C:/Users/Li/AppData/Roaming/Mirovale/") : Layout.AppDir;
    EXPECT_EQ(Layout.SettingsFile, Settings + QStringLiteral("Options.ini"));
    EXPECT_EQ(Layout.HistoryFile, Settings + QStringLiteral("history.sqlite"));
  }
}
