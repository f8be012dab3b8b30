#pragma once
// The texts of a command-line answer in the user's language, chosen from the locale as the
// program's windows choose theirs. A translator needs an application object, which does not
// exist yet while options are answered: one without a display is made when there is none, and
// lives as long as this.
#include "base/TTranslations.h"

#include <QCoreApplication>
#include <optional>

class TAnswerLanguage {
public:
  TAnswerLanguage();
  TAnswerLanguage(const TAnswerLanguage&) = delete;
  TAnswerLanguage& operator=(const TAnswerLanguage&) = delete;

private:
  int FArgc = 1;
  char FName[9] = "mirovale";
  char* FArgv[2] = {FName, nullptr};
  std::optional<QCoreApplication> FCore;
  std::optional<TTranslations> FTranslations;
};
