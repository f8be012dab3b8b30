// Scripts far past the size limits, as a careless generator makes them: the loader and the check
// refuse them at their line while holding a few megabytes, not the gigabytes a whole load took.
#include "platform/fake/TFakePlatform.h"
#include "script/ScriptLoader.h"
#include "support/ProcessMemory.h"
#include "tools/TScriptCheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(LargeScriptMemory, AScriptOfTwoHundredThousandSectionsIsRefusedInLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: the bound is for the program";
#endif
  TFakePlatform Fake;
  QTemporaryDir Dir;
  const QString Path = Dir.filePath(QStringLiteral("Script.ini"));
  {
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    // 200 000 sections of 6 lines, about 12 MB.
    const QByteArray Section = "ObjectType=5\nLeft=312\nTop=184\nRight=712\nBottom=584\n";
    for (int I = 1; I <= 200000; ++I) {
      File.write("[Still" + QByteArray::number(I) + "]\n" + Section);
    }
  }
  ASSERT_GT(QFile(Path).size(), 10 << 20);
  // Under three copies of the file's text, where a whole load took a hundred times that.
  constexpr qint64 BoundKb = 32 << 10;

  ASSERT_TRUE(ResetPeak());
  const qint64 Before = StatusKb("VmRSS:");
  const TLoadedScript Loaded = LoadScript(Path, Dir.path() + u'/', nullptr);
  const qint64 LoadPeak = StatusKb("VmHWM:") - Before;
  EXPECT_TRUE(Loaded.Figures.empty());
  ASSERT_EQ(Fake.Dialogs.Shown.size(), 1u);
  // At the header of the first section past the limit.
  EXPECT_TRUE(Fake.Dialogs.Shown[0].Text.startsWith(
      QStringLiteral("%1:%2: ").arg(Path).arg(6 * MaxScriptSections + 1)));
  EXPECT_LT(LoadPeak, BoundKb) << "the load held " << LoadPeak << " kB";

  ASSERT_TRUE(ResetPeak());
  const qint64 CheckBefore = StatusKb("VmRSS:");
  const TScriptCheck Check = CheckScript(Fake, Path, {1024, 768}, Dir.path() + u'/');
  const qint64 CheckPeak = StatusKb("VmHWM:") - CheckBefore;
  ASSERT_EQ(Check.Problems.size(), 1u);
  EXPECT_EQ(Check.Problems[0].Line, 6 * MaxScriptSections + 1)
      << Check.Problems[0].Message.toStdString();
  EXPECT_TRUE(Check.Figures.empty());
  EXPECT_LT(CheckPeak, BoundKb) << "the check held " << CheckPeak << " kB";
}

} // namespace
