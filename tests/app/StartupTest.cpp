#include "ShellFixture.h"

#include <QPushButton>
#include <QTabWidget>

using StartupTest = ShellFixture;

TEST_F(StartupTest, FirstInstanceSetsUpFoldersTimersAndHook) {
  TForm1& F = Create();
  EXPECT_EQ(F.AppDir, AppDir);
  EXPECT_EQ(F.ScriptDir, AppDir + "Script/");
  EXPECT_EQ(F.ImageDir, AppDir + "Image/");
  EXPECT_EQ(F.Sequencer.ScriptDir, F.ScriptDir);
  EXPECT_EQ(F.Sequencer.OptionsIni, F.OptionsIni.get());
  EXPECT_EQ(F.OptionsIni->FileName(), AppDir + "Options.ini");
  EXPECT_TRUE(F.InstanceMutex);
  EXPECT_TRUE(Fake.Instance.Held);
  EXPECT_TRUE(Fake.Hook.Hooked);
  EXPECT_EQ(Fake.Hook.LibraryPath, AppDir + "libTallowin.so");
  EXPECT_TRUE(Fake.Tray.Visible);
  EXPECT_EQ(Fake.Tray.CallbackMessage, 1075u);
  EXPECT_EQ(Fake.Tray.Tip, "Mirovale");
  EXPECT_TRUE(Fake.Clock.IsArmed(&F.TmSpyUser));
  EXPECT_EQ(F.TmSpyUser.Interval(), 60000);
  EXPECT_EQ(F.TmUserIdle.Interval(), 100);
  EXPECT_FALSE(F.TmUserIdle.Enabled());
  EXPECT_EQ(F.size(), QSize(504, 438));
  EXPECT_EQ(F.windowTitle(), "Mirovale");
  EXPECT_EQ(F.PgCtrlMain->count(), 2);
}
