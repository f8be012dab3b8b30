/*
 * Checks what the main window sets up in FormCreate and takes down in FormDestroy, and how
 * start-up behaves when a part of it is missing, fails or is interrupted. A test prepares the fake
 * platform and the program folder first, since Create runs the whole start-up, and then reads what
 * the fakes recorded. The fakes outlive a window, so loops over cases drop the old window and
 * clear the recorded boxes before the next start. FormDestroy is called by hand where shutdown is
 * checked; the window object stays valid after it.
 */
#include "ShellFixture.h"
#include "app/TRemindersPage.h"
#include "history/THistoryRecorder.h"
#include "platform/Random.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using StartupTest = ShellFixture;

// The normal start. The folders come from the executable's path, and the sequencer must get the
// same folders and the very same settings object as the window, not a second one.
TEST_F(StartupTest, FirstInstanceSetsUpFoldersTimersAndHook) {
  TForm1& F = Create();
  EXPECT_EQ(F.AppDir(), AppDir);
  EXPECT_EQ(F.ScriptDir(), AppDir + "Script/");
  EXPECT_EQ(F.ImageDir(), AppDir + "Image/");
  ASSERT_NE(F.Sequencer(), nullptr);
  EXPECT_EQ(F.Sequencer()->ScriptDir(), F.ScriptDir());
  EXPECT_EQ(F.Sequencer()->ImageDir(), F.ImageDir());
  EXPECT_EQ(F.Sequencer()->OptionsIni(), F.OptionsIni());
  EXPECT_EQ(F.OptionsIni()->FileName(), AppDir + "Options.ini");
  EXPECT_TRUE(F.InstanceMutex());
  EXPECT_TRUE(Fake.Instance.Held);
  EXPECT_TRUE(Fake.Hook.Hooked);
  EXPECT_EQ(Fake.Hook.LibraryPath, AppDir + "libTallowin.so");
  EXPECT_TRUE(Fake.Tray.Visible);
  EXPECT_EQ(Fake.Tray.CallbackMessage, 1075u);
  // Takes the first line of the tip alone.
  EXPECT_EQ(Fake.Tray.Tip.section(u'\n', 0, 0), "Mirovale"); // its second line: the schedule
  EXPECT_TRUE(F.Activity().Sampling());
  EXPECT_EQ(F.Activity().SampleMs(), 60000);
  EXPECT_FALSE(F.Scheduler().WaitingForIdle());
  EXPECT_EQ(F.size(), QSize(504, 438));
  EXPECT_EQ(F.windowTitle(), "Mirovale");
  F.ShowMainWindow1Click(); // the pages are built as the window first shows
  ASSERT_EQ(Find<QTabWidget>(F, "PgCtrlMain")->count(), 3);
  EXPECT_EQ(Find<QTabWidget>(F, "PgCtrlMain")->tabText(2), "提醒");
}

// Started in the tray, the program builds its pages only when its window first shows; the tray
// menu and the schedule follow the settings file meanwhile, and the pages then show what it held.
TEST_F(StartupTest, InTheTrayThePagesWaitForTheFirstShow) {
  WriteOptions("[Options]\nAutomation=0\nManual=1\nStartInterval=11\nColor1=255\n"
               "[Reminders]\nNotice=30\n");
  TForm1& F = Create({QStringLiteral("/minimize")});
  // Looked up as any window's controls, which builds no page.
  const QWidget& Window = F;
  EXPECT_EQ(Find<QTabWidget>(Window, "PgCtrlMain")->count(), 0);
  EXPECT_EQ(F.findChild<QWidget*>(QStringLiteral("TbShOptions")), nullptr);
  EXPECT_EQ(F.findChild<QWidget*>(QStringLiteral("TbShEyesExamination")), nullptr);
  EXPECT_FALSE(Find<QAction>(Window, "Automation1")->isChecked());
  EXPECT_TRUE(Find<QAction>(Window, "Start1")->isEnabled());
  // Counted again because the lookups of the menu actions must not have built the pages either.
  EXPECT_EQ(Find<QTabWidget>(Window, "PgCtrlMain")->count(), 0);
  EXPECT_FALSE(F.Scheduler().IntervalRunning());
  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Error), 0) << "manual mode needs no interval";

  // Edited by hand meanwhile: the pages show what the last load read.
  WriteOptions("[Options]\nAutomation=1\nManual=0\n");
  F.ShowMainWindow1Click();
  ASSERT_EQ(Find<QTabWidget>(F, "PgCtrlMain")->count(), 3);
  EXPECT_EQ(Find<QTabWidget>(F, "PgCtrlMain")->currentIndex(), 0);
  EXPECT_TRUE(Find<QRadioButton>(F, "RBManual")->isChecked());
  // The stored 11 lies past the last index, 10, so nothing is selected. Manual mode reports no
  // error for it.
  EXPECT_EQ(Find<QComboBox>(F, "CBStartInterval")->currentIndex(), -1);
  EXPECT_EQ(SwatchColor("PlColor1"), 255u);
  EXPECT_EQ(F.RemindersPage().Options().NoticeSeconds, 30);
  // Filling the pages late must not look like an edit.
  EXPECT_FALSE(Find<QPushButton>(F, "BtOk")->font().bold());
  // The buttons on the right still come after the page's controls on Tab.
  EXPECT_EQ(Find<QPushButton>(F, "BtCancel")->nextInFocusChain(), Find<QPushButton>(F, "BtHelp"));
  // Qt puts new widgets at the end of the focus chain, so pages built late would come after the
  // buttons unless the order is restored. The widget before OK must therefore belong to the
  // reminders page, the last of the three.
  QWidget* BeforeOk = Find<QPushButton>(F, "BtOk")->previousInFocusChain();
  EXPECT_TRUE(F.findChild<QWidget*>(QStringLiteral("TbShReminders"))->isAncestorOf(BeforeOk));
}

TEST_F(StartupTest, TwoStartsDrawDifferentRandomNumbers) {
  // Each start is a fresh program at the same moment of its own clock.
  std::vector<int> Draws[2];
  for (std::vector<int>& Drawn : Draws) {
    Form.reset();
    Create();
    for (int I = 0; I < 8; ++I) {
      // Eight draws out of a million values each make a chance match negligible, so equal lists
      // mean that both starts ran through the same sequence.
      Drawn.push_back(Random(1000000));
    }
  }
  EXPECT_NE(Draws[0], Draws[1]);
}

namespace {

// ASSERT_TRUE needs a function that returns void, and a failure leaves this helper but not the
// test that called it.
void WriteIcon(const QString& AFileName) {
  QImage Image(32, 32, QImage::Format_ARGB32);
  Image.fill(Qt::darkGreen);
  ASSERT_TRUE(Image.save(AFileName, "ico"));
}

} // namespace

// The switch counts as the first argument and in this exact spelling; a further argument after it
// does no harm.
TEST_F(StartupTest, MinimizeSwitchCountsOnlyExactlyAndFirst) {
  struct TCase {
    QStringList Arguments;
    bool Shown;
  };
  const TCase Cases[] = {
      {{}, true},
      {{"/minimize"}, false},
      {{"/minimize", "x"}, false},
      {{"/Minimize"}, true},
      {{"-minimize"}, true},
      {{"x", "/minimize"}, true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Arguments.join(' ').toStdString());
    Form.reset();
    Create(Case.Arguments);
    EXPECT_EQ(Form->ShowOnStart(), Case.Shown);
    EXPECT_FALSE(Form->isVisible()); // the entry shows it, once the loop starts
  }
}

// A second start shows one box, broadcasts the registered message and ends before it makes a tray
// entry, a hook or a settings object.
TEST_F(StartupTest, SecondInstanceReportsBroadcastsAndEnds) {
  Fake.Instance.OtherInstanceRuns = true;
  TForm1& F = Create();
  EXPECT_TRUE(F.SecondInstance());
  EXPECT_TRUE(F.Terminated());
  EXPECT_FALSE(F.ShowOnStart());
  EXPECT_EQ(Fake.Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Message, "已经运行"), 1);
  ASSERT_EQ(Fake.Instance.Broadcasts.size(), 1u);
  EXPECT_EQ(Fake.Instance.Broadcasts[0].Msg, F.ShowFormMessage());
  EXPECT_EQ(Fake.Instance.Broadcasts[0].WParam, 0u);
  EXPECT_EQ(Fake.Instance.Broadcasts[0].LParam, 0);
  // Registering the same name again gives the same number, which is how two instances agree on the
  // message.
  EXPECT_EQ(F.ShowFormMessage(), Fake.Messages.RegisterWindowMessage("MyShowForm_EX"));
  EXPECT_FALSE(Fake.Tray.Visible);
  EXPECT_FALSE(Fake.Hook.Hooked);
  EXPECT_FALSE(F.OptionsIni());
  EXPECT_TRUE(ReadOptions().isEmpty());

  // Shutdown unhooks (without effect on the running instance's hook) and holds no name.
  F.FormDestroy();
  // The unhook call is made although this instance never hooked, so it has to be harmless in that
  // state.
  EXPECT_EQ(Fake.Hook.UnHookCalls, 1);
  EXPECT_FALSE(F.InstanceMutex());
}

TEST_F(StartupTest, MissingOrBrokenIconIsReportedOnceAndTheTrayEntryStaysBlank) {
  // A picture of another format in the icon's place is no icon either.
  QByteArray Png;
  QBuffer PngBuffer(&Png);
  ASSERT_TRUE(PngBuffer.open(QIODevice::WriteOnly));
  QImage Picture(16, 16, QImage::Format_RGB32);
  Picture.fill(Qt::red);
  ASSERT_TRUE(Picture.save(&PngBuffer, "PNG"));
  // The case without content stands for a missing file, the second for a damaged one. The PNG is a
  // readable picture, so it shows that the format is checked and not just whether an image loads.
  for (const QByteArray& Content : {QByteArray(), QByteArray("not an icon"), Png}) {
    SCOPED_TRACE(Content.toStdString());
    Form.reset();
    Fake.Dialogs.Shown.clear();
    // The fixture keeps its folder over the rounds, so the last round's file has to go first.
    QFile::remove(AppDir + "Icon.ico");
    if (!Content.isEmpty()) {
      QFile File(AppDir + "Icon.ico");
      ASSERT_TRUE(File.open(QIODevice::WriteOnly));
      File.write(Content);
    }
    Create();
    EXPECT_EQ(Fake.Dialogs.Shown.size(), 1u);
    EXPECT_EQ(
        Fake.Dialogs.CountOf(TDialogKind::Message, "Cannot open file: " + AppDir + "Icon.ico"), 1);
    EXPECT_TRUE(Fake.Tray.Visible);
    EXPECT_FALSE(Fake.Tray.HasIcon);
    EXPECT_TRUE(Fake.Hook.Hooked); // start-up went on
  }
}

// Each case arranges for a different box to be the first one of the start-up. For the hook case
// the icon has to exist, or the icon's box would come before it.
TEST_F(StartupTest, AnEndSignalWhileAStartUpBoxIsOpenEndsTheProgramThere) {
  struct TCase {
    const char* Name;
    bool SecondInstance;
    bool Icon;
    bool HookFails;
    QString Box;
  };
  const TCase Cases[] = {
      {"second instance", true, true, false, "已经运行"},
      {"missing icon", false, false, false, "Cannot open file: " + AppDir + "Icon.ico"},
      {"failing hook", false, true, true, "Cannot open file: " + AppDir + "libTallowin.so"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Form.reset();
    Fake.Dialogs.Shown.clear();
    Fake.Instance.Broadcasts.clear();
    Fake.Instance.OtherInstanceRuns = Case.SecondInstance;
    Fake.Hook.Fails = Case.HookFails;
    QFile::remove(AppDir + "Icon.ico");
    if (Case.Icon) {
      WriteIcon(AppDir + "Icon.ico");
    }
    // The signal's message is delivered by the box's own event loop.
    Fake.Dialogs.OnMessage = [this](const QString&) {
      Fake.Messages.PostMessage(0, WM_ENDSESSION, 1, 0);
      Fake.Messages.ProcessMessages();
    };
    TForm1& F = Create();
    EXPECT_TRUE(F.Terminated());
    ASSERT_EQ(Fake.Dialogs.Shown.size(), 1u) << "no box after the one the signal came in";
    EXPECT_EQ(Fake.Dialogs.Shown[0].Text, Case.Box);
    EXPECT_TRUE(Fake.Instance.Broadcasts.empty()) << "an ended start asks for no window";
    EXPECT_FALSE(F.Scheduler().IntervalRunning());
    // Shutdown must also cope with a start-up that stopped part of the way.
    F.FormDestroy();
    EXPECT_FALSE(Fake.Tray.Visible);
    EXPECT_FALSE(Fake.Hook.Hooked);
  }
  // Removed so that a later box does not post the signal again.
  Fake.Dialogs.OnMessage = {};
}

TEST_F(StartupTest, AnIconFileGivesThePicture) {
  WriteIcon(AppDir + "Icon.ico");
  Create();
  EXPECT_TRUE(Fake.Dialogs.Shown.empty());
  EXPECT_TRUE(Fake.Tray.HasIcon);
}

// The hook is optional: after the box, start-up still loads the settings, as the checked manual
// mode shows.
TEST_F(StartupTest, FailingHookIsReportedAndStartUpGoesOn) {
  WriteIcon(AppDir + "Icon.ico");
  Fake.Hook.Fails = true;
  WriteOptions("[Options]\nManual=1\n");
  TForm1& F = Create();
  EXPECT_EQ(Fake.Dialogs.Shown.size(), 1u);
  EXPECT_EQ(
      Fake.Dialogs.CountOf(TDialogKind::Message, "Cannot open file: " + AppDir + "libTallowin.so"),
      1);
  ASSERT_TRUE(F.OptionsIni());
  EXPECT_TRUE(Find<QRadioButton>(F, "RBManual")->isChecked());
}

// If the instance name cannot be created, the program cannot tell whether another instance runs
// and starts as the first. It stays silent when no obstacle is known; otherwise one error box
// begins with the path in the way. The icon is written so that its own box does not add to the
// count.
TEST_F(StartupTest, MutexThatCannotBeCreatedStartsAsFirstInstanceSayingWhatIsInTheWay) {
  WriteIcon(AppDir + "Icon.ico");
  Fake.Instance.CreateFails = true;
  for (const QString& Obstacle : {QString(), QStringLiteral("/run/user/1000/Mirovale")}) {
    SCOPED_TRACE(Obstacle.toStdString());
    Form.reset();
    Fake.Dialogs.Shown.clear();
    Fake.Instance.ObstaclePath = Obstacle;
    TForm1& F = Create();
    EXPECT_FALSE(F.SecondInstance());
    EXPECT_FALSE(F.InstanceMutex());
    EXPECT_TRUE(Fake.Tray.Visible);
    if (Obstacle.isEmpty()) {
      EXPECT_TRUE(Fake.Dialogs.Shown.empty());
    } else {
      ASSERT_EQ(Fake.Dialogs.Shown.size(), 1u);
      EXPECT_EQ(Fake.Dialogs.Shown[0].Kind, TDialogKind::Error);
      EXPECT_TRUE(Fake.Dialogs.Shown[0].Text.startsWith(Obstacle + " "))
          << Fake.Dialogs.Shown[0].Text.toStdString();
    }
    F.FormDestroy();
    EXPECT_FALSE(Fake.Tray.Visible);
  }
}

// After FormDestroy the settings object and the sequencer are gone and their accessors return
// null, so code that runs later has to check them.
TEST_F(StartupTest, FormDestroyTakesTheSetUpDown) {
  TForm1& F = Create();
  F.FormDestroy();
  EXPECT_FALSE(Fake.Tray.Visible);
  EXPECT_FALSE(Fake.Hook.Hooked);
  EXPECT_EQ(Fake.Hook.UnHookCalls, 1);
  EXPECT_FALSE(Fake.Instance.Held);
  EXPECT_FALSE(F.InstanceMutex());
  EXPECT_FALSE(F.OptionsIni());
  EXPECT_EQ(F.Sequencer(), nullptr);
}

// With the executable in bin and the data under share, program data and user data part: scripts,
// images and the icon are read from share, while settings and history go to the user's folders.
// The fixture's OptionsFile and AppDir do not follow this layout, so the test builds its own
// paths.
TEST_F(StartupTest, AnInstalledProgramReadsItsDataFromShareAndSavesInTheUsersConfigFolder) {
  const QString Prefix = Dir.path() + QStringLiteral("/usr/");
  const QString Data = Prefix + QStringLiteral("share/mirovale/");
  ASSERT_TRUE(QDir().mkpath(Data + QStringLiteral("Script")));
  ASSERT_TRUE(QDir().mkpath(Prefix + QStringLiteral("bin")));
  WriteIcon(Data + QStringLiteral("Icon.ico"));
  // Replaces the path set by the fixture, which has to happen before Create reads it.
  Fake.Desktop.Executable = Prefix + QStringLiteral("bin/mirovale");
  Fake.Desktop.ConfigFolder = Dir.path() + QStringLiteral("/config");
  Fake.Desktop.DataFolder = Dir.path() + QStringLiteral("/data");
  const QString Settings = Fake.Desktop.ConfigFolder + QStringLiteral("/Mirovale/Options.ini");

  TForm1& F = Create();
  // The history is the user's data, in the user's data folder.
  EXPECT_EQ(F.History()->Store().File(),
            Fake.Desktop.DataFolder + QStringLiteral("/Mirovale/history.sqlite"));
  EXPECT_EQ(F.AppDir(), Data);
  EXPECT_EQ(F.ScriptDir(), Data + "Script/");
  EXPECT_EQ(F.ImageDir(), Data + "Image/");
  EXPECT_TRUE(Fake.Tray.HasIcon);
  EXPECT_TRUE(Fake.Hook.LibraryPath.startsWith(Prefix + "lib/"));
  EXPECT_EQ(F.OptionsIni()->FileName(), Settings);

  // The folder did not exist: the first save makes the file in it, nothing goes beside the data.
  ASSERT_TRUE(F.SaveSettings());
  EXPECT_TRUE(QFile::exists(Settings));
  EXPECT_FALSE(QFile::exists(Data + "Options.ini"));
  EXPECT_FALSE(QFile::exists(Prefix + "bin/Options.ini"));
  EXPECT_FALSE(QFile::exists(Data + "history.sqlite"));
}
