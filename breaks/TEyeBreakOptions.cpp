/*
 * Moves the eye-break options between one settings section and a TEyeBreakOptions. Read checks
 * each number against its range, and Write queues its changes in the caller's update.
 */
#include "TEyeBreakOptions.h"

namespace {

const QString Section = QStringLiteral("EyeBreaks");
const QString EnabledKey = QStringLiteral("Enabled");
const QString IntervalKey = QStringLiteral("Interval");
const QString SecondsKey = QStringLiteral("Seconds");

// A value out of range is replaced, not clamped: a stored interval of 5 gives the default 20, not
// the minimum 10.
int ReadInRange(const TIniFile& AIni, const QString& AKey, int AMin, int AMax, int ADefault) {
  const int Value = AIni.ReadInteger(Section, AKey, ADefault);
  return Value >= AMin && Value <= AMax ? Value : ADefault;
}

bool Holds(const TIniFile& AIni, const QString& AKey) {
  return !AIni.ReadString(Section, AKey, QString()).isNull();
}

} // namespace

TEyeBreakOptions TEyeBreakOptions::Read(const TIniFile& AIni) {
  const TEyeBreakOptions Defaults;
  TEyeBreakOptions Options;
  // Only 0 and 1: anything else is no Boolean this section wrote.
  Options.Enabled = ReadInRange(AIni, EnabledKey, 0, 1, Defaults.Enabled ? 1 : 0) == 1;
  Options.IntervalMinutes =
      ReadInRange(AIni, IntervalKey, MinMinutes, MaxMinutes, Defaults.IntervalMinutes);
  Options.Seconds = ReadInRange(AIni, SecondsKey, MinSeconds, MaxSeconds, Defaults.Seconds);
  return Options;
}

void TEyeBreakOptions::Write(const TIniFile& AIni, TIniFile::TUpdate& AUpdate) const {
  const TEyeBreakOptions Defaults;
  // A held key is written even at its default. With 30 stored and 20 chosen, skipping the write
  // would let the next Read bring 30 back.
  const auto Put = [&](const QString& AKey, int AValue, int ADefault) {
    if (AValue != ADefault || Holds(AIni, AKey)) {
      AUpdate.WriteInteger(Section, AKey, AValue);
    }
  };
  Put(EnabledKey, Enabled ? 1 : 0, Defaults.Enabled ? 1 : 0);
  Put(IntervalKey, IntervalMinutes, Defaults.IntervalMinutes);
  Put(SecondsKey, Seconds, Defaults.Seconds);
}
