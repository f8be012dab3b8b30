#pragma once
// A main window on the fake platform, its program folder a fresh temporary directory.
#include "app/TForm1.h"
#include "platform/fake/TFakePlatform.h"

#include <QFile>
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
  void CopyIcon(const QString& ASource) const {
    QFile::copy(ASource, AppDir + QStringLiteral("Icon.ico"));
  }

  TFakePlatform Fake;
  QTemporaryDir Dir;
  QString AppDir;
  std::unique_ptr<TForm1> Form;
};
