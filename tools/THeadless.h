#pragma once
// What a command-line tool that plays scripts runs in: Qt on its offscreen platform, so that no
// display is needed, and the fake platform, whose virtual clock drives the figures, whose boxes
// are recorded instead of shown, and which takes no instance lock. The program's texts are in
// the user's language, as the program itself would show them.
#include "base/TTranslations.h"
#include "platform/fake/TFakePlatform.h"

#include <QApplication>
#include <QString>

class THeadless {
public:
  THeadless();
  THeadless(const THeadless&) = delete;
  THeadless& operator=(const THeadless&) = delete;

  // The data folder of the layout this executable runs from, and its picture folder, each
  // ending in '/'.
  static QString LayoutDir();
  // The script a --check or --render argument names: a file that is there as given; else a bare
  // file name (Script3.ini) is found as the program finds its scripts, in the user's script
  // folder of an installed program, then in the program's own; else the argument unchanged.
  static QString FindScript(const QString& AArgument);
  static QString LayoutImageDir();

private:
  int FArgc = 1;
  char FName[9] = "mirovale";
  char* FArgv[2] = {FName, nullptr};
  bool FOffscreen;

public:
  QApplication App;
  TTranslations Language;
  TFakePlatform Fake;
};
