// Which layout the program is in, found from the executable's place alone, and where each file
// then is.
#include "base/TAppLayout.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One row of the table below. Its paths have no leading '/', because the test puts them behind a
// root that already ends in one.
struct TCase {
  const char* Name;
  // This file is never created, so the layout has to follow from its path and the folders in Dirs.
  const char* Executable;        // below the temporary folder
  std::vector<const char*> Dirs; // folders made first
  bool Installed;
  const char* AppDir; // expected, below the temporary folder
};

} // namespace

TEST(AppLayout, TheExecutablesPlaceTellsTheLayout) {
  // Only the second row is installed: its folder is named bin and share/mirovale lies beside it.
  // Each later row lacks one of the two.
  const TCase Cases[] = {
      {"build folder",
       "build/Mirovale/mirovale",
       {"build/Mirovale/Script"},
       false,
       "build/Mirovale/"},
      {"installed under a prefix",
       "usr/bin/mirovale",
       {"usr/share/mirovale/Script"},
       true,
       "usr/share/mirovale/"},
      {"bin without share/mirovale", "usr/bin/mirovale", {"usr/share/other"}, false, "usr/bin/"},
      {"share/mirovale beside a folder not named bin",
       "usr/sbin/mirovale",
       {"usr/share/mirovale"},
       false,
       "usr/sbin/"},
      {"a portable folder that happens to be named bin",
       "bin/mirovale",
       {"bin/Script"},
       false,
       "bin/"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // A fresh folder for each row, removed at the end of the pass, so one row's share/mirovale
    // cannot make a later row look installed.
    QTemporaryDir Dir;
    const QString Root = Dir.path() + QLatin1Char('/');
    for (const char* Folder : Case.Dirs) {
      ASSERT_TRUE(QDir().mkpath(Root + QLatin1String(Folder)));
    }
    const QString Config = Root + QStringLiteral("config");
    const QString Data = Root + QStringLiteral("data");
    const TAppLayout Layout = TAppLayout::Find(Root + QLatin1String(Case.Executable), Config, Data);
    EXPECT_EQ(Layout.Installed, Case.Installed);
    EXPECT_EQ(Layout.AppDir, Root + QLatin1String(Case.AppDir));
    if (Case.Installed) {
      EXPECT_EQ(Layout.SettingsFile, Config + QStringLiteral("/Mirovale/Options.ini"));
      EXPECT_EQ(Layout.HistoryFile, Data + QStringLiteral("/Mirovale/history.sqlite"));
      EXPECT_EQ(Layout.UserScriptDir, Data + QStringLiteral("/Mirovale/Script/"));
      // Private to the program: in its own folder below lib/, not on the linker's path.
      EXPECT_TRUE(Layout.HookLibrary.startsWith(Root + QStringLiteral("usr/lib/")));
      // Only the two ends of the path are checked: usr/lib/mirovale/ passes, and so does a further
      // folder between lib/ and mirovale/.
      EXPECT_TRUE(Layout.HookLibrary.endsWith(QStringLiteral("/mirovale/libTallowin.so")));
    } else {
      // Config and Data were passed here too, yet the files are expected beside the executable.
      EXPECT_EQ(Layout.SettingsFile, Layout.AppDir + QStringLiteral("Options.ini"));
      EXPECT_EQ(Layout.HistoryFile, Layout.AppDir + QStringLiteral("history.sqlite"));
      EXPECT_TRUE(Layout.UserScriptDir.isEmpty()) << "the scripts beside it are the user's";
      EXPECT_EQ(Layout.HookLibrary, Layout.AppDir + QStringLiteral("libTallowin.so"));
    }
  }
}
