#include "TWin32Registry.h"

#include "Win32.h"

namespace {

const wchar_t* Wide(const QString& AText) {
  return reinterpret_cast<const wchar_t*>(AText.utf16());
}

} // namespace

bool TWin32Registry::OpenKey(THive AHive, const QString& AKey, bool ACreate) {
  CloseKey();
  const HKEY Root = AHive == THive::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  HKEY Key = nullptr;
  const REGSAM Access = KEY_QUERY_VALUE | KEY_SET_VALUE;
  const LSTATUS Status =
      ACreate ? RegCreateKeyExW(Root, Wide(AKey), 0, nullptr, REG_OPTION_NON_VOLATILE, Access,
                                nullptr, &Key, nullptr)
              : RegOpenKeyExW(Root, Wide(AKey), 0, Access, &Key);
  if (Status != ERROR_SUCCESS) {
    return false;
  }
  FKey = Key;
  return true;
}

void TWin32Registry::CloseKey() {
  if (FKey) {
    RegCloseKey(static_cast<HKEY>(FKey));
    FKey = nullptr;
  }
}

bool TWin32Registry::WriteString(const QString& AName, const QString& AValue) {
  if (!FKey) {
    return false;
  }
  // The size counts the terminating zero.
  const auto Bytes = static_cast<DWORD>((AValue.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(static_cast<HKEY>(FKey), Wide(AName), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(AValue.utf16()), Bytes) == ERROR_SUCCESS;
}

bool TWin32Registry::ValueExists(const QString& AName) {
  return FKey && RegQueryValueExW(static_cast<HKEY>(FKey), Wide(AName), nullptr, nullptr, nullptr,
                                  nullptr) == ERROR_SUCCESS;
}

bool TWin32Registry::DeleteValue(const QString& AName) {
  return FKey && RegDeleteValueW(static_cast<HKEY>(FKey), Wide(AName)) == ERROR_SUCCESS;
}
