// The keys' hint on the backdrop: with the option on, it shows at the bottom of the primary
// monitor for the first 3 seconds of each visualization that has a backdrop, out from under the
// figure playing; while the visualization is paused, the backdrop says 已暂停.
#include "SchedulerFixture.h"

#include "script/TFmBackGround.h"

#include <QFile>
#include <QLabel>

namespace {

class KeyHintTest : public TSchedulerFixture {
protected:
  // Every script: a backdrop when ABackdrop, then one square growing for a minute over ARect.
  void WriteScript(bool ABackdrop, const TRect& ARect) {
    QDir(Dir.path()).mkpath(QStringLiteral("Script"));
    for (int N = 1; N <= 5; ++N) {
      QFile Script(AppPath(QStringLiteral("Script/Script%1.ini").arg(N)));
      ASSERT_TRUE(Script.open(QIODevice::WriteOnly | QIODevice::Truncate));
      if (ABackdrop) {
        Script.write("[S]\nObjectType=7\nBackColor=0\n");
      }
      Script.write(QStringLiteral("[A]\nObjectType=5\nLeft=%1\nTop=%2\nRight=%3\nBottom=%4\n"
                                  "TmSizeStep=60000\n")
                       .arg(ARect.Left)
                       .arg(ARect.Top)
                       .arg(ARect.Right)
                       .arg(ARect.Bottom)
                       .toUtf8());
    }
  }
  void StoreHint(bool AHint) {
    TIniFile(AppPath(QStringLiteral("Options.ini")))
        .WriteInteger(QStringLiteral("Reminders"), QStringLiteral("Hint"), AHint ? 1 : 0);
  }
  QLabel& Hint() const { return *Form->Sequencer()->FmBackGround().LbKeyHint; }
  bool HintShows() const {
    return Form->Sequencer()->FmBackGround().isVisible() && Hint().isVisible();
  }
  void Stop() {
    Form->RequestStop();
    ASSERT_TRUE(Fake.Clock.AdvanceUntil([&] { return !Running(); }, Second));
  }
};

TEST_F(KeyHintTest, ShowsAtTheBottomForTheFirstThreeSecondsOfEachVisualization) {
  WriteScript(true, {312, 184, 712, 584});
  StoreHint(true);
  Create();
  for (int Run = 0; Run < 2; ++Run) {
    SCOPED_TRACE(Run);
    const std::int64_t Start = Fake.Clock.Now();
    Form->StartVisualization();
    EXPECT_TRUE(HintShows());
    EXPECT_EQ(Hint().text(), QStringLiteral("Esc 停止 · 空格 暂停/继续"));
    const QRect Place = Hint().geometry();
    EXPECT_NEAR(Place.center().x(), 1024 / 2, 1);
    EXPECT_GT(Place.top(), 584) << "below the figure";
    EXPECT_LE(Place.bottom(), 768);
    Fake.Advance(Start + 3000 - 1 - Fake.Clock.Now());
    EXPECT_TRUE(HintShows());
    Fake.Advance(1);
    EXPECT_FALSE(HintShows());
    Stop();
  }
}

TEST_F(KeyHintTest, NeitherWithTheDefaultsNorWithoutABackdrop) {
  const struct {
    bool Hint;
    bool Backdrop;
  } Cases[] = {{false, true}, {true, false}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Hint);
    Form.reset();
    WriteScript(Case.Backdrop, {312, 184, 712, 584});
    StoreHint(Case.Hint);
    Create();
    Form->StartVisualization();
    ASSERT_TRUE(Running());
    EXPECT_FALSE(Hint().isVisible());
    Fake.Advance(Second);
    EXPECT_FALSE(Hint().isVisible());
    Stop();
  }
}

TEST_F(KeyHintTest, KeepsOutFromUnderTheFigure) {
  StoreHint(true);
  // A figure over the bottom of the screen: the hint goes to the top.
  WriteScript(true, {0, 600, 1024, 768});
  Create();
  Form->StartVisualization();
  Fake.Advance(100);
  EXPECT_TRUE(HintShows());
  EXPECT_LT(Hint().geometry().bottom(), 600);
  Stop();

  // One over the whole screen leaves no place where the hint could be read.
  WriteScript(true, {0, 0, 1024, 768});
  Form->StartVisualization();
  Fake.Advance(100);
  EXPECT_FALSE(HintShows());
  Stop();
}

// The paused note comes with the pause and goes with the resume, a stop or the end, out from
// under the figure; with the defaults it never shows.
TEST_F(KeyHintTest, WhilePausedTheBackdropSaysSo) {
  const struct {
    const char* Name;
    bool Hint;
    TRect Figure;
    bool AtTop;
  } Cases[] = {{"figure in the middle", true, {312, 184, 712, 584}, true},
               {"figure over the top", true, {0, 0, 1024, 300}, false},
               {"defaults", false, {312, 184, 712, 584}, true}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Form.reset();
    WriteScript(true, Case.Figure);
    StoreHint(Case.Hint);
    Create();
    TFmBackGround& Backdrop = Form->Sequencer()->FmBackGround();
    QLabel& Note = *Backdrop.LbPaused;
    Form->StartVisualization();
    Fake.Advance(100);
    EXPECT_FALSE(Note.isVisible());
    Form->ToggleVisualizationPause();
    Fake.Advance(100);
    ASSERT_TRUE(Form->VisualizationPaused());
    EXPECT_EQ(Note.isVisible(), Case.Hint);
    if (Case.Hint) {
      EXPECT_EQ(Note.text(), QStringLiteral("已暂停"));
      EXPECT_NEAR(Note.geometry().center().x(), 1024 / 2, 1);
      EXPECT_EQ(Note.geometry().bottom() < 384, Case.AtTop);
      const QRect Figure(Case.Figure.Left, Case.Figure.Top, Case.Figure.Width(),
                         Case.Figure.Height());
      EXPECT_FALSE(Note.geometry().intersects(Figure));
    }
    Form->ToggleVisualizationPause();
    EXPECT_FALSE(Note.isVisible()) << "resumed";
    Form->ToggleVisualizationPause();
    EXPECT_EQ(Note.isVisible(), Case.Hint);
    Stop();
    EXPECT_FALSE(Note.isVisible()) << "stopped while paused";
  }
}

} // namespace
