// Every training script that ships plays to its end on the virtual clock within the time its
// header states, shows no error, and leaves no window, timer or bitmap behind; the check for
// script authors finds nothing in it and tells the same duration.
#include "figures/ScreenBitmap.h"
#include "platform/fake/TFakePlatform.h"
#include "script/TFmBackGround.h"
#include "script/TSequencer.h"
#include "tools/TScriptCheck.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString DataDir = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath("../../data");

// The "Plays for at most N seconds" line of a script's header, in ms; 0 when there is none.
int StatedLimit(const QString& AScript) {
  QFile File(AScript);
  if (!File.open(QIODevice::ReadOnly)) {
    return 0;
  }
  const QRegularExpression Line(QStringLiteral("^; Plays for at most (\\d+) seconds"),
                                QRegularExpression::MultilineOption);
  const QRegularExpressionMatch Match = Line.match(QString::fromUtf8(File.readAll()));
  return Match.hasMatch() ? Match.captured(1).toInt() * 1000 : 0;
}

int VisibleTopLevels() {
  int Count = 0;
  for (const QWidget* Widget : QApplication::topLevelWidgets()) {
    Count += Widget->isVisible() ? 1 : 0;
  }
  return Count;
}

struct TRun {
  int Script;
  TPoint Screen;
};

class ShippedScriptTest : public ::testing::TestWithParam<TRun> {};

TEST_P(ShippedScriptTest, PlaysToItsEndAndCleansUp) {
  const TRun Run = GetParam();
  const QString Source = DataDir + QStringLiteral("/Script/Script%1.ini").arg(Run.Script);
  const int Limit = StatedLimit(Source);
  ASSERT_GE(Limit, 45000) << "no stated duration in " << Source.toStdString();
  ASSERT_LE(Limit, 120000);

  TFakePlatform Fake;
  Fake.Desktop.ScreenSize = Run.Screen;
  // Every script number leads to the script under test.
  QTemporaryDir Scripts;
  for (int N = 1; N <= 5; ++N) {
    ASSERT_TRUE(QFile::copy(Source, Scripts.filePath(QStringLiteral("Script%1.ini").arg(N))));
  }
  {
    TSequencer Sequencer(Scripts.path() + u'/', DataDir + QStringLiteral("/Image/"), nullptr);
    const TFmBackGround& Backdrop = Sequencer.FmBackGround();

    Sequencer.StartVisualization();
    EXPECT_TRUE(Backdrop.isVisible());
    EXPECT_GE(Sequencer.FigureQueue().size(), 5u);
    const std::int64_t Start = Fake.Clock.Now();
    ASSERT_TRUE(
        Fake.Clock.AdvanceUntil([&] { return !Sequencer.VisualizationRunning(); }, Limit, 1))
        << "still playing after " << Limit << " ms";
    const std::int64_t Played = Fake.Clock.Now() - Start;
    EXPECT_GE(Played, 45000);
    std::printf("Script%d at %dx%d: %.1f s\n", Run.Script, Run.Screen.X, Run.Screen.Y,
                double(Played) / 1000.0);

    EXPECT_TRUE(Fake.Dialogs.Shown.empty());
    EXPECT_EQ(ScreenBitmap, nullptr);

    // The author's check of the same script at the same size finds nothing and tells the same
    // course.
    const TScriptCheck Check =
        CheckScript(Fake, Source, Run.Screen, DataDir + QStringLiteral("/Image/"));
    EXPECT_TRUE(Check.Problems.empty())
        << CheckReport(QStringLiteral("Script"), Run.Screen, Check).join(u'\n').toStdString();
    EXPECT_TRUE(Check.Ended);
    EXPECT_EQ(Check.Total, Played);
    EXPECT_EQ(Fake.Clock.ArmedCount(), 0u);
    EXPECT_FALSE(Backdrop.isVisible());
    EXPECT_EQ(VisibleTopLevels(), 0);
  }
}

std::vector<TRun> Runs() {
  std::vector<TRun> Result;
  for (int Script = 1; Script <= 5; ++Script) {
    for (TPoint Screen : {TPoint{1024, 768}, TPoint{1920, 1080}}) {
      Result.push_back({Script, Screen});
    }
  }
  return Result;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ShippedScriptTest, ::testing::ValuesIn(Runs()),
                         [](const ::testing::TestParamInfo<TRun>& AInfo) {
                           return "Script" + std::to_string(AInfo.param.Script) + "_" +
                                  std::to_string(AInfo.param.Screen.X) + "x" +
                                  std::to_string(AInfo.param.Screen.Y);
                         });

} // namespace
