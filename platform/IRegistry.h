#pragma once
// Registry: one open key at a time, text values.
#include <QString>

enum class THive { CurrentUser, LocalMachine };

class IRegistry {
public:
  virtual ~IRegistry() = default;
  // Opens AKey below the root of AHive, creating it when ACreate; false when that is not possible.
  virtual bool OpenKey(THive AHive, const QString& AKey, bool ACreate) = 0;
  virtual void CloseKey() = 0;
  virtual bool WriteString(const QString& AName, const QString& AValue) = 0;
  virtual bool ValueExists(const QString& AName) = 0;
  virtual bool DeleteValue(const QString& AName) = 0;
};
