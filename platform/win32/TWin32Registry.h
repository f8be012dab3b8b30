#pragma once
// The registry through the Win32 registry functions: one open key of HKEY_CURRENT_USER or
// HKEY_LOCAL_MACHINE at a time, REG_SZ values.
#include "../IRegistry.h"

class TWin32Registry : public IRegistry {
public:
  TWin32Registry() = default;
  ~TWin32Registry() override { CloseKey(); }
  TWin32Registry(const TWin32Registry&) = delete;
  TWin32Registry& operator=(const TWin32Registry&) = delete;

  bool OpenKey(THive AHive, const QString& AKey, bool ACreate) override;
  void CloseKey() override;
  bool WriteString(const QString& AName, const QString& AValue) override;
  bool ValueExists(const QString& AName) override;
  bool DeleteValue(const QString& AName) override;

private:
  void* FKey = nullptr; // HKEY
};
