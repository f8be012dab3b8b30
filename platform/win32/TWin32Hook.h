#pragma once
// The activity hook library Tallowin.dll, loaded with LoadLibraryW and bound by export name.
#include "../IHookLibrary.h"

class TWin32Hook : public IHookLibrary {
public:
  TWin32Hook() = default;
  ~TWin32Hook() override;
  TWin32Hook(const TWin32Hook&) = delete;
  TWin32Hook& operator=(const TWin32Hook&) = delete;

  bool SetUserHook(const QString& ALibraryPath, TWindowHandle AWindow, unsigned AMessage) override;
  void UserUnHook() override;
  QString ActivitySource() override;

private:
  using TSetUserHook = int (*)(std::uintptr_t, unsigned);
  using TUserUnHook = void (*)();
  using TUserHookSource = const char* (*)();
  void* FLibrary = nullptr; // HMODULE
  TSetUserHook FSetUserHook = nullptr;
  TUserUnHook FUserUnHook = nullptr;
  TUserHookSource FUserHookSource = nullptr;
};
