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
  // The library's UserHookInputSerial: unchanged between two calls only if the hook saw no
  // input in between; 0 without a hook or without that export.
  std::uint64_t InputSerial();

private:
  using TSetUserHook = int (*)(std::uintptr_t, unsigned);
  using TUserUnHook = void (*)();
  using TUserHookSource = const char* (*)();
  using TUserHookInputSerial = std::uint64_t (*)();
  void* FLibrary = nullptr;
  TSetUserHook FSetUserHook = nullptr;
  TUserUnHook FUserUnHook = nullptr;
  TUserHookSource FUserHookSource = nullptr;
  TUserHookInputSerial FUserHookInputSerial = nullptr;
};
