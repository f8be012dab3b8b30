#pragma once
// A main window on the fake platform in a throw-away program folder. Virtual time 0 is the
// moment of FormCreate ("10:00" in the tests' comments).
#include "app/TForm1.h"
#include "platform/fake/TFakePlatform.h"
#include "support/FindControl.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

constexpr std::int64_t Second = 1000;
constexpr std::int64_t Minute = 60 * Second;
constexpr TWindowHandle OtherAppWindow = 0x7700001; // another application's window in front

class TSchedulerFixture : public ::testing::Test {
protected:
  TFakePlatform Fake;
  QTemporaryDir Dir;
  std::unique_ptr<TForm1> Form;

  QString AppPath(const QString& AName) const { return Dir.path() + u'/' + AName; }

  // Every script plays one small picture for ADurationMs, so a visualization lasts that long.
  void WriteScripts(std::int64_t ADurationMs) {
    QDir(Dir.path()).mkpath(QStringLiteral("Script"));
    QDir(Dir.path()).mkpath(QStringLiteral("Image"));
    QImage Picture(4, 4, QImage::Format_RGB32);
    Picture.fill(Qt::gray);
    ASSERT_TRUE(Picture.save(AppPath(QStringLiteral("Image/Dot.jpg")), "JPG"));
    for (int N = 1; N <= 5; ++N) {
      TIniFile Script(AppPath(QStringLiteral("Script/Script%1.ini").arg(N)));
      const QString Section = QStringLiteral("Picture");
      Script.WriteInteger(Section, QStringLiteral("ObjectType"), 6);
      Script.WriteInteger(Section, QStringLiteral("Right"), 8);
      Script.WriteInteger(Section, QStringLiteral("Bottom"), 8);
      Script.WriteInteger(Section, QStringLiteral("TmInterval"), int(ADurationMs));
      Script.WriteString(Section, QStringLiteral("ImageRoot"), QStringLiteral("Dot.jpg"));
    }
  }

  // Settings written before the window exists, as a stored Options.ini.
  void StoreOption(const QString& AKey, int AValue) {
    TIniFile(AppPath(QStringLiteral("Options.ini")))
        .WriteInteger(QStringLiteral("Options"), AKey, AValue);
  }

  void Create() {
    Fake.Desktop.Executable = AppPath(QStringLiteral("mirovale"));
    Fake.Desktop.Foreground = OtherAppWindow;
    Form = std::make_unique<TForm1>(QStringList{});
    Form->FormCreate();
  }

  // The window goes before the platform it uses.
  void TearDown() override { Form.reset(); }

  bool Running() const { return Form->VisualizationRunning(); }

  // Advances to virtual time AEnd in 10 ms steps and returns the moments at which a
  // visualization began (seen as VisualizationRunning turning true).
  std::vector<std::int64_t> StartsUntil(std::int64_t AEnd) {
    std::vector<std::int64_t> Starts;
    bool Was = Running();
    while (Fake.Clock.Now() < AEnd) {
      Fake.Advance(std::min<std::int64_t>(10, AEnd - Fake.Clock.Now()));
      if (Running() && !Was) {
        Starts.push_back(Fake.Clock.Now());
      }
      Was = Running();
    }
    return Starts;
  }
};
