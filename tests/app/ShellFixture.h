#pragma once
// A main window on the fake platform, its program folder a fresh temporary directory.
#include "app/TForm1.h"
#include "platform/fake/TFakePlatform.h"
#include "support/FindControl.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class ShellFixture : public ::testing::Test {
protected:
  ShellFixture() {
    Fake.Desktop.Executable = Dir.path() + QStringLiteral("/mirovale");
    AppDir = Dir.path() + QStringLiteral("/");
  }

  // Creates the window and runs its creation step.
  TForm1& Create(const QStringList& AArguments = {}) {
    Form = std::make_unique<TForm1>(AArguments);
    Form->FormCreate();
    return *Form;
  }

  QString OptionsFile() const { return AppDir + QStringLiteral("Options.ini"); }
  QByteArray ReadOptions() const {
    QFile File(OptionsFile());
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
  }
  void WriteOptions(const QByteArray& AText) const {
    QFile File(OptionsFile());
    ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    File.write(AText);
  }
  // Starts a visualization as the program does, of a script whose one figure runs for a minute;
  // it plays as long as the test leaves the clock alone.
  void StartVisualization() {
    QDir().mkpath(AppDir + QStringLiteral("Script"));
    for (int N = 1; N <= 5; ++N) {
      QFile Script(AppDir + QStringLiteral("Script/Script%1.ini").arg(N));
      ASSERT_TRUE(Script.open(QIODevice::WriteOnly | QIODevice::Truncate));
      Script.write("[A]\nObjectType=5\nRight=64\nBottom=64\nTmSizeStep=60000\n");
    }
    Form->StartVisualization(TVisualizationStart::Manual);
    ASSERT_TRUE(Form->VisualizationRunning());
  }
  // Asks the visualization to stop and lets it end.
  void StopVisualization() {
    Form->RequestStop(TVisualizationEnd::Stop);
    ASSERT_TRUE(Fake.Clock.AdvanceUntil([this] { return !Form->VisualizationRunning(); }, 1000));
  }
  // The colour the Options page's swatch APanel ("PlColor1", "PlColor2") shows.
  TColor SwatchColor(const char* APanel) const {
    const QColor Color = Find<QFrame>(*Form, APanel)->palette().color(QPalette::Window);
    return RGB(Color.red(), Color.green(), Color.blue());
  }
  void CopyIcon(const QString& ASource) const {
    QFile::copy(ASource, AppDir + QStringLiteral("Icon.ico"));
  }

  TFakePlatform Fake;
  QTemporaryDir Dir;
  QString AppDir;
  std::unique_ptr<TForm1> Form;
};
