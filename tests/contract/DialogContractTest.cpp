// Dialogs: the plain, confirmation and error boxes and the colour dialog are modal, carry the
// application's title, answer as the user chose, and show in front of the program's stay-on-top
// full-screen windows with the keyboard. Exception: the fake stacks no windows, so that a box is
// above the full-screen window is seen on the desktop only.
#include "ContractHarness.h"
#include "platform/TTimer.h"

#include <QGuiApplication>
#include <QWidget>

namespace {

// While a box opened by ARun is up, AAct is called with it from a timer tick; the result of ARun.
template <class TRun>
auto WithBox(TContractHarness& AHarness, const std::function<void(const TOpenBox&)>& AAct,
             TRun ARun) {
  TTimer Timer;
  bool Acted = false;
  Timer.OnTimer = [&] {
    if (Acted) {
      return;
    }
    if (const std::optional<TOpenBox> Box = AHarness.OpenBox()) {
      Acted = true;
      AAct(*Box);
    }
  };
  Timer.SetInterval(30);
  Timer.SetEnabled(true);
  auto Result = ARun();
  EXPECT_TRUE(Acted) << "no box came up";
  return Result;
}

QString Title() {
  return QGuiApplication::applicationDisplayName();
}

TEST_P(DialogContract, TheMessageBoxIsPlainWithTheApplicationsTitle) {
  TOpenBox Seen;
  WithBox(
      *H,
      [&](const TOpenBox& ABox) {
        Seen = ABox;
        H->AnswerBox(true);
      },
      [] {
        Platform().Dialogs->ShowMessage(QStringLiteral("已经运行"));
        return 0;
      });
  EXPECT_EQ(Seen.Kind, TBoxKind::Message);
  EXPECT_EQ(Seen.Title, Title());
  EXPECT_EQ(Seen.Text, QStringLiteral("已经运行"));
  EXPECT_FALSE(Seen.HasIcon);
  EXPECT_EQ(Seen.Buttons, QStringList{QStringLiteral("确定")});
}

TEST_P(DialogContract, TheErrorBoxHasTheApplicationsTitle) {
  TOpenBox Seen;
  WithBox(
      *H,
      [&](const TOpenBox& ABox) {
        Seen = ABox;
        H->AnswerBox(true);
      },
      [] {
        Platform().Dialogs->ShowError(QStringLiteral("无法保存"));
        return 0;
      });
  EXPECT_EQ(Seen.Kind, TBoxKind::Error);
  EXPECT_EQ(Seen.Title, Title());
  EXPECT_EQ(Seen.Text, QStringLiteral("无法保存"));
  EXPECT_TRUE(Seen.HasIcon);
  EXPECT_EQ(Seen.Buttons, QStringList{QStringLiteral("确定")});
}

TEST_P(DialogContract, ConfirmIsAnInformationBoxAnsweredWithOkOrCancel) {
  for (const bool Ok : {true, false}) {
    TOpenBox Seen;
    const bool Answer = WithBox(
        *H,
        [&](const TOpenBox& ABox) {
          Seen = ABox;
          H->AnswerBox(Ok);
        },
        [] { return Platform().Dialogs->Confirm(QStringLiteral("你确实要退出程序吗?")); });
    EXPECT_EQ(Answer, Ok);
    EXPECT_EQ(Seen.Kind, TBoxKind::Confirm);
    EXPECT_EQ(Seen.Title, QStringLiteral("信息"));
    EXPECT_EQ(Seen.Text, QStringLiteral("你确实要退出程序吗?"));
    EXPECT_TRUE(Seen.HasIcon);
    EXPECT_EQ(Seen.Buttons, (QStringList{QStringLiteral("确定"), QStringLiteral("取消")}))
        << Seen.Buttons.join(u' ').toStdString();
  }
}

TEST_P(DialogContract, TheColourDialogGivesTheChosenColourAsBgr) {
  for (const bool Accept : {true, false}) {
    TOpenBox Seen;
    TColor Color = RGB(200, 100, 50);
    const bool Chosen = WithBox(
        *H,
        [&](const TOpenBox& ABox) {
          Seen = ABox;
          H->AnswerBox(Accept, RGB(10, 20, 30));
        },
        [&] { return Platform().Dialogs->ChooseColor(Color); });
    EXPECT_EQ(Chosen, Accept);
    EXPECT_EQ(Seen.Kind, TBoxKind::Color);
    EXPECT_EQ(Seen.Start, RGB(200, 100, 50));
    EXPECT_EQ(Color, Accept ? RGB(10, 20, 30) : RGB(200, 100, 50));
  }
}

// The backdrop and the figures' windows stay on top of everything and cover the screen; a box
// shown meanwhile must still be seen and take the keys.
TEST_P(DialogContract, ABoxShownOverAStayOnTopFullScreenWindowIsAboveItWithTheKeyboard) {
  QWidget Cover(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  Cover.setGeometry(0, 0, Platform().Desktop->ScreenWidth(), Platform().Desktop->ScreenHeight());
  ASSERT_TRUE(H->ShowInFront(&Cover));
  for (const bool Confirm : {false, true}) {
    bool Above = false;
    WithBox(
        *H,
        [&](const TOpenBox&) {
          Above = !H->SeesStacking() || H->BoxAbove(&Cover);
          H->AnswerBox(true);
        },
        [Confirm] {
          if (Confirm) {
            return Platform().Dialogs->Confirm(QStringLiteral("你确实要退出程序吗?"));
          }
          Platform().Dialogs->ShowMessage(QStringLiteral("Error width or height"));
          return true;
        });
    EXPECT_TRUE(Above) << (Confirm ? "confirmation" : "message") << " box under the cover";
  }
}

} // namespace
