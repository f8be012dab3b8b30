// The tray's 现在休息 and 暂停提醒: a visualization now in either mode, after which the interval
// counts from it; a pause of the reminders for an hour or until midnight, during which no
// automatic start and no notice comes, said by the tray tip, kept in [Reminders] across a
// restart, and after which (or after 恢复) the interval counts anew.
#include "SchedulerFixture.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>

namespace {

using TStarts = std::vector<std::int64_t>;

class RestTest : public TSchedulerFixture {
protected:
  void SetUp() override {
    WriteScripts(10 * Second);
    // 22:30 in the user's time zone: midnight is 90 minutes away.
    Fake.Clock.SystemTimeOrigin = QDateTime(QDate(2027, 1, 2), QTime(22, 30)).toMSecsSinceEpoch();
  }
  QString Tip() const { return Fake.Tray.Tip.section(u'\n', 1); }
  QString Stored() const {
    return TIniFile(AppPath(QStringLiteral("Options.ini")))
        .ReadString(QStringLiteral("Reminders"), QStringLiteral("PausedUntil"), QString());
  }
};

TEST_F(RestTest, TheMenuHasBothAfterItsOwnItems) {
  Create();
  const QList<QAction*> Items = Find<QMenu>(*Form, "PpMnMain")->actions();
  ASSERT_GE(Items.size(), 3);
  EXPECT_EQ(Items[Items.size() - 2]->text(), "现在休息");
  EXPECT_EQ(Items.back()->menu(), Find<QMenu>(*Form, "PauseReminders1"));
  EXPECT_EQ(Items.back()->text(), "暂停提醒");
  QStringList Sub;
  for (QAction* Action : Find<QMenu>(*Form, "PauseReminders1")->actions()) {
    Sub << (Action->isSeparator() ? QStringLiteral("-") : Action->text());
  }
  EXPECT_EQ(Sub, QStringList({"1 小时", "直到明天", "-", "恢复"}));
  EXPECT_FALSE(Find<QAction>(*Form, "ResumeReminders1")->isEnabled());
}

TEST_F(RestTest, RestNowStartsAtOnceInEitherModeAndTheIntervalCountsFromIt) {
  const struct {
    const char* Name;
    bool Manual;
  } Cases[] = {{"automatic", false}, {"manual", true}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Form.reset();
    StoreOption(QStringLiteral("Automation"), Case.Manual ? 0 : 1);
    StoreOption(QStringLiteral("Manual"), Case.Manual ? 1 : 0);
    const std::int64_t Origin = Fake.Clock.Now();
    Create();
    Fake.Advance(25 * Minute);
    Find<QAction>(*Form, "RestNow1")->trigger();
    EXPECT_TRUE(Running());
    const TStarts Expected =
        Case.Manual ? TStarts{} : TStarts{Origin + 25 * Minute + 40 * Minute + 1500};
    // Not at 40:00, the old rhythm's tick: 40 minutes after the rest.
    Fake.Advance(Minute);
    EXPECT_EQ(StartsUntil(Origin + 66 * Minute), Expected);
    Find<QAction>(*Form, "RestNow1")->trigger(); // while one runs: nothing more
  }
}

TEST_F(RestTest, AnHoursPauseDropsTheStartsAndTheIntervalCountsAnewAfterIt) {
  Fake.Notifications.ServerPresent = true;
  TIniFile(AppPath(QStringLiteral("Options.ini")))
      .WriteInteger(QStringLiteral("Reminders"), QStringLiteral("Notice"), 30);
  StoreOption(QStringLiteral("StartInterval"), 0); // 15 minutes
  Create();
  Fake.Advance(10 * Minute); // 22:40
  Find<QAction>(*Form, "PauseHour1")->trigger();
  EXPECT_TRUE(Form->Scheduler().RemindersPaused());
  EXPECT_TRUE(Find<QAction>(*Form, "ResumeReminders1")->isEnabled());
  EXPECT_EQ(Tip(), "提醒已暂停至 23:40");
  // Stored as the UTC time it ends.
  EXPECT_TRUE(Stored().endsWith(u'Z')) << Stored().toStdString();
  EXPECT_EQ(QDateTime::fromString(Stored(), Qt::ISODate).toMSecsSinceEpoch(),
            Fake.Clock.SystemTimeMs() + 60 * Minute);
  EXPECT_TRUE(StartsUntil(70 * Minute).empty()) << "no start in the hour";
  EXPECT_TRUE(Fake.Notifications.Notified.empty()) << "no notice in the hour";
  EXPECT_FALSE(Form->Scheduler().RemindersPaused());
  EXPECT_FALSE(Find<QAction>(*Form, "ResumeReminders1")->isEnabled());
  EXPECT_EQ(Stored(), "");
  // The interval counts from the end of the pause at 70:00.
  EXPECT_EQ(StartsUntil(86 * Minute), (TStarts{85 * Minute + 1500}));
  EXPECT_EQ(Fake.Notifications.Notified.size(), 1u);
}

TEST_F(RestTest, UntilTomorrowEndsAtMidnightAndResumeEndsItAtOnce) {
  Create();
  Find<QAction>(*Form, "PauseTomorrow1")->trigger();
  EXPECT_EQ(Tip(), "提醒已暂停至明天 00:00");
  EXPECT_TRUE(StartsUntil(90 * Minute - Second).empty());
  EXPECT_TRUE(Form->Scheduler().RemindersPaused());
  Fake.Advance(Second);
  EXPECT_FALSE(Form->Scheduler().RemindersPaused());
  EXPECT_EQ(Tip(), "下次视觉训练: 40 分钟后");

  Find<QAction>(*Form, "PauseTomorrow1")->trigger();
  Fake.Advance(5 * Minute);
  Find<QAction>(*Form, "ResumeReminders1")->trigger();
  EXPECT_FALSE(Form->Scheduler().RemindersPaused());
  const std::int64_t Resumed = Fake.Clock.Now();
  EXPECT_EQ(StartsUntil(Resumed + 41 * Minute), (TStarts{Resumed + 40 * Minute + 1500}));
}

TEST_F(RestTest, ThePauseOutlastsARestartAndAnEndedOneIsGone) {
  Create();
  Find<QAction>(*Form, "PauseHour1")->trigger();
  Fake.Advance(20 * Minute);
  Form.reset();
  Create();
  EXPECT_TRUE(Form->Scheduler().RemindersPaused()) << "restarted within the hour";
  EXPECT_EQ(Tip(), "提醒已暂停至 23:30");
  EXPECT_TRUE(StartsUntil(60 * Minute).empty());
  EXPECT_FALSE(Form->Scheduler().RemindersPaused());

  Find<QAction>(*Form, "PauseHour1")->trigger();
  Form.reset();
  Fake.Advance(2 * 60 * Minute); // the program was not running when it ended
  Create();
  EXPECT_FALSE(Form->Scheduler().RemindersPaused());
  EXPECT_EQ(Tip(), "下次视觉训练: 40 分钟后");
}

TEST_F(RestTest, TheDefaultsWriteNoPause) {
  Create();
  EXPECT_FALSE(Form->Scheduler().RemindersPaused());
  ASSERT_TRUE(Form->SaveSettings());
  EXPECT_TRUE(TIniFile(AppPath(QStringLiteral("Options.ini")))
                  .ReadString(QStringLiteral("Reminders"), QStringLiteral("PausedUntil"), QString())
                  .isNull());
}

} // namespace
