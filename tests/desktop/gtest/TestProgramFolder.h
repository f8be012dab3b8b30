#pragma once
// A program folder of a test's own, in a temporary folder removed with it: the five scripts all
// the same text and a settings file.
#include <QRgb>
#include <QString>
#include <QTemporaryDir>

// A script that shows a blue backdrop, BlueBackdrop on the screen, for about a second.
constexpr char BlueBackdropScript[] =
    "[S]\nObjectType=7\nBackColor=16711680\n[A]\nObjectType=5\nLeft=0\nTop=600\n"
    "Right=8\nBottom=608\nSizeStep=1\nTmSizeStep=250\n";
constexpr QRgb BlueBackdrop = 0xFF0000FF;

class TTestProgramFolder {
public:
  // Writes Script/Script1.ini … Script5.ini as AScript and Options.ini as AOptions.
  TTestProgramFolder(const char* AScript, const char* AOptions);
  // True when every file was written.
  bool Written() const { return FWritten; }
  // The folder, ending in '/'.
  const QString& Path() const { return FPath; }
  QString OptionsFile() const { return FPath + QStringLiteral("Options.ini"); }

private:
  QTemporaryDir FFolder;
  QString FPath;
  bool FWritten = false;
};
