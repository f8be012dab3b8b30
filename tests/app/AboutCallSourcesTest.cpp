// The About box says what the call state watches each time it is shown: nothing while no one
// listens or no media server answers, else the server and the three sources.
#include "app/TFmAbout.h"
#include "platform/fake/TFakePlatform.h"

#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

TEST(AboutCallSourcesTest, TheLineSaysWhatIsWatched) {
  TFakePlatform Fake;
  TFmAbout About;
  const struct {
    bool Listening;
    TCallState Graph;
    QString Line;
  } Cases[] = {
      {false, TCallState::InCall, QStringLiteral("通话: 无")},
      {true, TCallState::Unknown, QStringLiteral("通话: 无")},
      {true, TCallState::None, QStringLiteral("通话: PipeWire (麦克风、摄像头、屏幕)")},
      {true, TCallState::InCall, QStringLiteral("通话: PipeWire (麦克风、摄像头、屏幕)")},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Line.toStdString());
    Fake.Call.Set(Case.Graph);
    Platform().Call->SetOnChange(Case.Listening ? std::function<void()>([] {}) : nullptr);
    About.show();
    EXPECT_EQ(About.LbCallSources->text(), Case.Line);
    EXPECT_LE(About.LbCallSources->sizeHint().width(), About.LbCallSources->width());
    EXPECT_TRUE(About.GroupBox1->rect().contains(About.LbCallSources->geometry()));
    About.hide();
  }
  Platform().Call->SetOnChange(nullptr);
}
