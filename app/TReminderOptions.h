#pragma once
// The options of the page "提醒", kept in the section "Reminders" of the settings file. Their
// defaults leave the program as it is without them: no notice, no deferral, no hint.
#include "platform/TIniFile.h"

#include <array>

struct TReminderOptions {
  static constexpr std::array<int, 4> NoticeChoices{0, 10, 30, 60}; // seconds; 0: no notice
  static constexpr std::array<int, 3> PostponeChoices{5, 10, 15};   // minutes

  int NoticeSeconds = 0;    // the notice before an automatic start
  int PostponeMinutes = 5;  // how far "推迟" moves that start
  bool Defer = false;       // automatic starts wait while a full-screen window or the saver is up
  bool Hint = false;        // the keys' hint on the backdrop
  bool DeferInCall = false; // automatic starts wait while a call or a screen share goes on

  // The section as stored; a missing key, or a value that is not one of the choices, gives the
  // default.
  static TReminderOptions Read(const TIniFile& AIni);
  // Adds the keys to AUpdate. A key the file does not hold is written only when its value is
  // not the default, so that saving the defaults leaves a file without the section as it was.
  void Write(const TIniFile& AIni, TIniFile::TUpdate& AUpdate) const;

  bool operator==(const TReminderOptions&) const = default;
};
