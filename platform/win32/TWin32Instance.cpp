#include "TWin32Instance.h"

#include "Win32.h"

bool TWin32Instance::CreateMutex(const QString& AName, bool& AAlreadyExists) {
  ReleaseMutex();
  AAlreadyExists = false;
  // "Local\": the name is the logon session's, so another user's instance is not this one.
  const QString Name = QStringLiteral("Local\\") + AName;
  HANDLE Mutex = CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t*>(Name.utf16()));
  if (!Mutex) {
    return false;
  }
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    // Another process holds the name; this one keeps no handle, so the name goes with it.
    AAlreadyExists = true;
    CloseHandle(Mutex);
    return true;
  }
  FMutex = Mutex;
  return true;
}

void TWin32Instance::ReleaseMutex() {
  if (FMutex) {
    CloseHandle(static_cast<HANDLE>(FMutex));
    FMutex = nullptr;
  }
}

void TWin32Instance::BroadcastSystemMessage(unsigned AMsg, std::uintptr_t AWParam,
                                            std::intptr_t ALParam) {
  DWORD Recipients = BSM_APPLICATIONS;
  // Posted, so nothing waits for the other process; not to this process's own windows.
  BroadcastSystemMessageW(BSF_POSTMESSAGE | BSF_IGNORECURRENTTASK, &Recipients, AMsg, AWParam,
                          ALParam);
}
