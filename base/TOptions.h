#pragma once
// The section "Options" of the settings file: the Options page's keys and the eye-test page's
// three. Each key's name and default are written once, in TOptions.cpp; the scheduler and the
// pages read the section through Read at the moment of use.
#include "platform/TIniFile.h"
#include "platform/Types.h"

#include <array>
#include <optional>

struct TOptions {
  // The interval list, in minutes: StartInterval is an index into it.
  static constexpr std::array<int, 11> IntervalChoices{15,  30,  40,  50,  60, 90,
                                                       120, 150, 180, 210, 240};

  bool StartWithWindows = true;
  bool ForAllUsers = false;
  // Both set is manual mode, neither set no mode at all (as the radio buttons load them).
  bool Automation = true;
  bool Manual = false;
  int Priority = 0;      // 0: start at the interval; any other: wait until the user is idle
  int StartInterval = 2; // 40 minutes; an index that names no item stays as it is
  bool DefaultColor = true;
  TColor Color1 = 0xFFFFFF;
  TColor Color2 = 0;
  int Difficulty = 0; // the eye test's lists, item indexes
  int TestType = 0;
  bool InvertColor = false;

  // The section as stored; a missing key, or one that is no integer, gives its default.
  static TOptions Read(const TIniFile& AIni);
  // Adds the twelve keys to AUpdate, in the order a first save puts them in the file.
  void Write(TIniFile::TUpdate& AUpdate) const;

  // The minutes StartInterval names; none for an index outside the list.
  std::optional<int> IntervalMinutes() const;

  bool operator==(const TOptions&) const = default;
};
