/*
 * Reads the reminder settings from their section and writes them back, checking each value on the
 * way in. Reading replaces what is not allowed by the default, and writing looks at the present
 * file to decide which keys to add to the update.
 */
#include "TReminderOptions.h"

#include <algorithm>

namespace {

const QString Section = QStringLiteral("Reminders");
const QString NoticeKey = QStringLiteral("Notice");
const QString PostponeKey = QStringLiteral("Postpone");
const QString DeferKey = QStringLiteral("Defer");
const QString DeferInCallKey = QStringLiteral("DeferInCall");
const QString HintKey = QStringLiteral("Hint");

// ADefault serves both a missing key and a value outside the list: a stored Notice of 20 is not
// among 0, 10, 30 and 60 and gives 0.
template <std::size_t N>
int ReadChoice(const TIniFile& AIni, const QString& AKey, const std::array<int, N>& AChoices,
               int ADefault) {
  const int Value = AIni.ReadInteger(Section, AKey, ADefault);
  return std::find(AChoices.begin(), AChoices.end(), Value) != AChoices.end() ? Value : ADefault;
}

// Only 0 and 1: anything else is no Boolean this section wrote.
bool ReadFlag(const TIniFile& AIni, const QString& AKey, bool ADefault) {
  const int Value = AIni.ReadInteger(Section, AKey, ADefault ? 1 : 0);
  return Value == 0 || Value == 1 ? Value == 1 : ADefault;
}

// The null default tells a missing key from one that is present but empty.
bool Holds(const TIniFile& AIni, const QString& AKey) {
  return !AIni.ReadString(Section, AKey, QString()).isNull();
}

} // namespace

TReminderOptions TReminderOptions::Read(const TIniFile& AIni) {
  const TReminderOptions Defaults;
  TReminderOptions Options;
  Options.NoticeSeconds = ReadChoice(AIni, NoticeKey, NoticeChoices, Defaults.NoticeSeconds);
  Options.PostponeMinutes =
      ReadChoice(AIni, PostponeKey, PostponeChoices, Defaults.PostponeMinutes);
  Options.Defer = ReadFlag(AIni, DeferKey, Defaults.Defer);
  Options.DeferInCall = ReadFlag(AIni, DeferInCallKey, Defaults.DeferInCall);
  Options.Hint = ReadFlag(AIni, HintKey, Defaults.Hint);
  return Options;
}

void TReminderOptions::Write(const TIniFile& AIni, TIniFile::TUpdate& AUpdate) const {
  const TReminderOptions Defaults;
  const auto Put = [&](const QString& AKey, int AValue, int ADefault) {
    // A default must still replace a stored value: going from 30 seconds back to 0 writes 0, or
    // the old 30 would be read again.
    if (AValue != ADefault || Holds(AIni, AKey)) {
      AUpdate.WriteInteger(Section, AKey, AValue);
    }
  };
  Put(NoticeKey, NoticeSeconds, Defaults.NoticeSeconds);
  Put(PostponeKey, PostponeMinutes, Defaults.PostponeMinutes);
  Put(DeferKey, Defer ? 1 : 0, Defaults.Defer ? 1 : 0);
  Put(DeferInCallKey, DeferInCall ? 1 : 0, Defaults.DeferInCall ? 1 : 0);
  Put(HintKey, Hint ? 1 : 0, Defaults.Hint ? 1 : 0);
}
