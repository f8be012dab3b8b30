// Desktop notifications: a notice reaches the server with its icon, texts, actions and timeout;
// the user's action, a dismissal, or the server's absence or departure come back to the handler
// later, once, and nothing after. The desktop runs the cases that need a server in a session bus
// of its own with a stand-in server (tests/desktop/notifications.sh); without a bus they skip.
#include "ContractHarness.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <utility>
#include <vector>

namespace {

using TEvents = std::vector<std::pair<TNoticeEvent, QString>>;

TNotice Sample(const QString& AText) {
  return TNotice{QStringLiteral("mirovale"),
                 QStringLiteral("Mirovale"),
                 AText,
                 {{QStringLiteral("postpone"), QStringLiteral("推迟 5 分钟")},
                  {QStringLiteral("skip"), QStringLiteral("跳过这次")},
                  {QStringLiteral("now"), QStringLiteral("现在开始")}},
                 30000,
                 QString()};
}

class TRecorder {
public:
  TNoticeHandler Handler() {
    return [this](TNoticeEvent AEvent, const QString& AAction) {
      Events.emplace_back(AEvent, AAction);
    };
  }
  TEvents Events;
};

#define MV_NEED_SERVER()                                                                           \
  if (!H->StartNotificationServer()) {                                                             \
    GTEST_SKIP() << "no session bus here: run by tests/desktop/notifications.sh";                  \
  }

TEST_P(NotificationContract, WithoutAServerANoticeFailsOnceAndLater) {
  TRecorder Recorder;
  Platform().Notifications->Show(Sample(QStringLiteral("无人接收")), Recorder.Handler());
  EXPECT_TRUE(Recorder.Events.empty()) << "never from inside Show";
  ASSERT_TRUE(H->RunUntil([&] { return !Recorder.Events.empty(); }, 10000));
  H->RunFor(300);
  EXPECT_EQ(Recorder.Events, (TEvents{{TNoticeEvent::Failed, QString()}}));
  Platform().Notifications->Close(); // nothing to close: harmless
}

TEST_P(NotificationContract, TheServerShowsTheNoticeAndTheChosenActionComesBack) {
  MV_NEED_SERVER();
  for (const QString& Key : {QStringLiteral("skip"), QStringLiteral("now")}) {
    SCOPED_TRACE(Key.toStdString());
    TRecorder Recorder;
    Platform().Notifications->Show(Sample(QStringLiteral("视觉训练将在 30 秒后开始")),
                                   Recorder.Handler());
    ASSERT_TRUE(H->RunUntil([&] { return !Recorder.Events.empty() && H->ServerNotice(); }, 10000));
    EXPECT_EQ(Recorder.Events, (TEvents{{TNoticeEvent::Shown, QString()}}));
    const TServerNotice Notice = *H->ServerNotice();
    EXPECT_EQ(Notice.Icon, "mirovale");
    EXPECT_EQ(Notice.Title, "Mirovale");
    EXPECT_EQ(Notice.Text, "视觉训练将在 30 秒后开始");
    EXPECT_EQ(Notice.ActionKeys, (QStringList{"postpone", "skip", "now"}));
    EXPECT_EQ(Notice.ActionLabels, (QStringList{"推迟 5 分钟", "跳过这次", "现在开始"}));
    EXPECT_EQ(Notice.TimeoutMs, 30000);

    H->ChooseNoticeAction(Key);
    ASSERT_TRUE(H->RunUntil([&] { return Recorder.Events.size() == 2; }, 10000));
    EXPECT_EQ(Recorder.Events.back(), std::make_pair(TNoticeEvent::Action, Key));
    // The notice is over: it goes from the server, and nothing more is heard of it.
    EXPECT_TRUE(H->RunUntil([&] { return !H->ServerNotice(); }, 10000));
    H->ChooseNoticeAction(Key);
    H->RunFor(300);
    EXPECT_EQ(Recorder.Events.size(), 2u);
  }
}

// Run from its own folder, the program's icon is in no theme: the server gets the icon's file.
// Installed, the theme has it: the server gets its name.
TEST_P(NotificationContract, TheServerGetsTheThemedIconsNameOrWithoutOneTheIconsFile) {
  MV_NEED_SERVER();
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const QString File = Dir.filePath(QStringLiteral("Icon.ico"));
  QFile Icon(File);
  ASSERT_TRUE(Icon.open(QIODevice::WriteOnly) && Icon.write("icon") == 4);
  Icon.close();
  TNotice Notice = Sample(QStringLiteral("视觉训练将在 30 秒后开始"));
  Notice.Icon = QStringLiteral("mirovale-in-no-theme");
  Notice.IconFile = File;
  TRecorder Recorder;
  Platform().Notifications->Show(Notice, Recorder.Handler());
  ASSERT_TRUE(H->RunUntil([&] { return H->ServerNotice().has_value(); }, 10000));
  const QUrl Sent(H->ServerNotice()->Icon);
  EXPECT_TRUE(Sent.isLocalFile()) << H->ServerNotice()->Icon.toStdString();
  EXPECT_EQ(Sent.toLocalFile(), QFileInfo(File).absoluteFilePath());
  EXPECT_TRUE(QFileInfo(Sent.toLocalFile()).isFile());

  // A file that is not there is no better than the name.
  Notice.IconFile = Dir.filePath(QStringLiteral("gone.ico"));
  Platform().Notifications->Show(Notice, Recorder.Handler());
  EXPECT_TRUE(H->RunUntil(
      [&] { return H->ServerNotice() && H->ServerNotice()->Icon == "mirovale-in-no-theme"; },
      10000));

  H->InstallThemeIcon(QStringLiteral("mirovale-themed"));
  Notice.Icon = QStringLiteral("mirovale-themed");
  Notice.IconFile = File;
  Platform().Notifications->Show(Notice, Recorder.Handler());
  EXPECT_TRUE(H->RunUntil(
      [&] { return H->ServerNotice() && H->ServerNotice()->Icon == "mirovale-themed"; }, 10000))
      << (H->ServerNotice() ? H->ServerNotice()->Icon.toStdString() : "no notice");
  Platform().Notifications->Close();
}

TEST_P(NotificationContract, ADismissedNoticeIsClosedAndOneTakenAwayOrReplacedIsSilent) {
  MV_NEED_SERVER();
  TRecorder Dismissed;
  Platform().Notifications->Show(Sample(QStringLiteral("一")), Dismissed.Handler());
  ASSERT_TRUE(H->RunUntil([&] { return H->ServerNotice().has_value(); }, 10000));
  H->DismissNotice();
  ASSERT_TRUE(H->RunUntil([&] { return Dismissed.Events.size() == 2; }, 10000));
  EXPECT_EQ(Dismissed.Events.back(), std::make_pair(TNoticeEvent::Closed, QString()));

  // Replaced: the first one's handler hears nothing more, the server shows the second.
  TRecorder First;
  TRecorder Second;
  Platform().Notifications->Show(Sample(QStringLiteral("二")), First.Handler());
  Platform().Notifications->Show(Sample(QStringLiteral("三")), Second.Handler());
  ASSERT_TRUE(H->RunUntil(
      [&] {
        return !Second.Events.empty() && H->ServerNotice() && H->ServerNotice()->Text == "三";
      },
      10000));
  EXPECT_EQ(Second.Events, (TEvents{{TNoticeEvent::Shown, QString()}}));

  // Taken away: gone from the server, and the user's late click is not heard.
  Platform().Notifications->Close();
  EXPECT_TRUE(H->RunUntil([&] { return !H->ServerNotice(); }, 10000));
  H->ChooseNoticeAction(QStringLiteral("skip"));
  H->RunFor(300);
  EXPECT_TRUE(First.Events.empty());
  EXPECT_EQ(Second.Events.size(), 1u);
}

TEST_P(NotificationContract, AServerThatGoesAwayFailsTheNoticeShowing) {
  MV_NEED_SERVER();
  TRecorder Recorder;
  Platform().Notifications->Show(Sample(QStringLiteral("四")), Recorder.Handler());
  ASSERT_TRUE(H->RunUntil([&] { return !Recorder.Events.empty(); }, 10000));
  H->StopNotificationServer();
  ASSERT_TRUE(H->RunUntil([&] { return Recorder.Events.size() == 2; }, 10000));
  EXPECT_EQ(Recorder.Events.back(), std::make_pair(TNoticeEvent::Failed, QString()));

  // And the next notice, with no server left, fails.
  TRecorder Next;
  Platform().Notifications->Show(Sample(QStringLiteral("五")), Next.Handler());
  ASSERT_TRUE(H->RunUntil([&] { return !Next.Events.empty(); }, 10000));
  EXPECT_EQ(Next.Events, (TEvents{{TNoticeEvent::Failed, QString()}}));
}

} // namespace
