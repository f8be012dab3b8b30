/*
 * Keeps the first library that SetUserHook manages to load until destruction; later calls ignore
 * their path and reuse its functions.
 */
#pragma once
// The activity hook library, loaded at run time and bound by its export names.
#include "../IHookLibrary.h"

class TDesktopHook : public IHookLibrary {
public:
  TDesktopHook() = default;
  ~TDesktopHook() override;
  TDesktopHook(const TDesktopHook&) = delete;
  TDesktopHook& operator=(const TDesktopHook&) = delete;

  bool SetUserHook(const QString& ALibraryPath, TWindowHandle AWindow, unsigned AMessage) override;
  void UserUnHook() override;
  QString ActivitySource() override;

private:
  using TSetUserHook = int (*)(std::uintptr_t, unsigned);
  using TUserUnHook = void (*)();
  using TUserHookSource = const char* (*)();
  // Set only once both required exports are found, so non-null means FSetUserHook and FUserUnHook
  // are too.
  void* FLibrary = nullptr;
  TSetUserHook FSetUserHook = nullptr;
  TUserUnHook FUserUnHook = nullptr;
  // Null when the library lacks this optional export; ActivitySource then returns an empty string.
  TUserHookSource FUserHookSource = nullptr;
};
