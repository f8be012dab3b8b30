#include "TOptions.h"

namespace {

const QString Section = QStringLiteral("Options");
const QString StartWithWindowsKey = QStringLiteral("Start with windows");
const QString ForAllUsersKey = QStringLiteral("For all User");
const QString AutomationKey = QStringLiteral("Automation");
const QString ManualKey = QStringLiteral("Manual");
const QString PriorityKey = QStringLiteral("Priority");
const QString StartIntervalKey = QStringLiteral("StartInterval");
const QString DefaultColorKey = QStringLiteral("Default Color");
const QString Color1Key = QStringLiteral("Color1");
const QString Color2Key = QStringLiteral("Color2");
const QString DifficultyKey = QStringLiteral("Dificulty");
const QString TestTypeKey = QStringLiteral("Test type");
const QString InvertColorKey = QStringLiteral("Invert Color");

} // namespace

TOptions TOptions::Read(const TIniFile& AIni) {
  const TOptions Defaults;
  const auto Flag = [&AIni](const QString& AKey, bool ADefault) {
    return AIni.ReadBool(Section, AKey, ADefault);
  };
  const auto Number = [&AIni](const QString& AKey, int ADefault) {
    return AIni.ReadInteger(Section, AKey, ADefault);
  };
  TOptions Options;
  Options.StartWithWindows = Flag(StartWithWindowsKey, Defaults.StartWithWindows);
  Options.ForAllUsers = Flag(ForAllUsersKey, Defaults.ForAllUsers);
  Options.Automation = Flag(AutomationKey, Defaults.Automation);
  Options.Manual = Flag(ManualKey, Defaults.Manual);
  Options.Priority = Number(PriorityKey, Defaults.Priority);
  Options.StartInterval = Number(StartIntervalKey, Defaults.StartInterval);
  Options.DefaultColor = Flag(DefaultColorKey, Defaults.DefaultColor);
  Options.Color1 = TColor(Number(Color1Key, int(Defaults.Color1)));
  Options.Color2 = TColor(Number(Color2Key, int(Defaults.Color2)));
  Options.Difficulty = Number(DifficultyKey, Defaults.Difficulty);
  Options.TestType = Number(TestTypeKey, Defaults.TestType);
  Options.InvertColor = Flag(InvertColorKey, Defaults.InvertColor);
  return Options;
}

void TOptions::Write(TIniFile::TUpdate& AUpdate) const {
  AUpdate.WriteBool(Section, StartWithWindowsKey, StartWithWindows);
  AUpdate.WriteBool(Section, ForAllUsersKey, ForAllUsers);
  AUpdate.WriteBool(Section, AutomationKey, Automation);
  AUpdate.WriteBool(Section, ManualKey, Manual);
  AUpdate.WriteInteger(Section, PriorityKey, Priority);
  AUpdate.WriteInteger(Section, StartIntervalKey, StartInterval);
  AUpdate.WriteBool(Section, DefaultColorKey, DefaultColor);
  AUpdate.WriteInteger(Section, Color1Key, int(Color1));
  AUpdate.WriteInteger(Section, Color2Key, int(Color2));
  AUpdate.WriteInteger(Section, DifficultyKey, Difficulty);
  AUpdate.WriteInteger(Section, TestTypeKey, TestType);
  AUpdate.WriteBool(Section, InvertColorKey, InvertColor);
}

std::optional<int> TOptions::IntervalMinutes() const {
  if (StartInterval < 0 || StartInterval >= int(IntervalChoices.size())) {
    return std::nullopt;
  }
  return IntervalChoices[std::size_t(StartInterval)];
}
