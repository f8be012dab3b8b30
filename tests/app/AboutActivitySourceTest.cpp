// The About box names the hook library's activity source each time it is shown, in a line that
// holds the longest name the library gives.
#include "app/TFmAbout.h"
#include "platform/fake/TFakePlatform.h"

#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

// One box is shown and hidden for all cases, so a text set only at construction would fail. The
// word 无 is expected both without a hook, even if a source is named, and with a hook whose source
// is empty.
TEST(AboutActivitySourceTest, TheLineNamesTheSourceOfTheHookInUse) {
  TFakePlatform Fake;
  TFmAbout About;
  const struct {
    bool Hooked;
    QString Source;
    QString Line;
  } Cases[] = {
      {false, QStringLiteral("XInput2"), QStringLiteral("活动来源: 无")},
      {true, QStringLiteral("XInput2"), QStringLiteral("活动来源: XInput2")},
      {true, QStringLiteral("org_kde_kwin_idle"), QStringLiteral("活动来源: org_kde_kwin_idle")},
      {true, QStringLiteral("org.gnome.Mutter.IdleMonitor"),
       QStringLiteral("活动来源: org.gnome.Mutter.IdleMonitor")},
      {true, QString(), QStringLiteral("活动来源: 无")},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Line.toStdString());
    Fake.Hook.Source = Case.Source;
    if (Case.Hooked) {
      Fake.Hook.SetUserHook(QStringLiteral("/lib/libTallowin.so"), 1, 0xC000);
    } else {
      Fake.Hook.UserUnHook();
    }
    About.show();
    EXPECT_EQ(About.LbActivitySource->text(), Case.Line);
    // The width the text asks for must fit the label, or a long name would be cut off.
    EXPECT_LE(About.LbActivitySource->sizeHint().width(), About.LbActivitySource->width());
    // The label must also lie wholly within its group box, since a wide enough label could still
    // stick out.
    EXPECT_TRUE(About.GroupBox1->rect().contains(About.LbActivitySource->geometry()));
    About.hide();
  }
  EXPECT_EQ(About.LbVersion->text(), "版本: 2.0");
}
