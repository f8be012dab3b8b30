#pragma once
// The eye breaks' options, kept in the section "EyeBreaks" of the settings file. Off by default:
// without the section the program shows no break.
#include "platform/TIniFile.h"

struct TEyeBreakOptions {
  static constexpr int MinMinutes = 10;
  static constexpr int MaxMinutes = 60;
  static constexpr int MinSeconds = 10;
  static constexpr int MaxSeconds = 60;

  bool Enabled = false;
  int IntervalMinutes = 20; // from the end of one break to the next
  int Seconds = 20;         // how long a break shows

  // The section as stored; a missing key, or a value out of its range, gives the default.
  static TEyeBreakOptions Read(const TIniFile& AIni);
  // Adds the keys to AUpdate. A key the file does not hold is written only when its value is not
  // the default, so that saving the defaults leaves a file without the section as it was.
  void Write(const TIniFile& AIni, TIniFile::TUpdate& AUpdate) const;

  bool operator==(const TEyeBreakOptions&) const = default;
};
