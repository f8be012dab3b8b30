#pragma once
// The single instance as a named mutex of the logon session (CreateMutexW, ERROR_ALREADY_EXISTS)
// and the message to the running instance as BroadcastSystemMessageW of a registered message to
// the applications' top-level windows; the running one's hidden system window receives it.
#include "../IInstance.h"

class TWin32Instance : public IInstance {
public:
  TWin32Instance() = default;
  ~TWin32Instance() override { ReleaseMutex(); }
  TWin32Instance(const TWin32Instance&) = delete;
  TWin32Instance& operator=(const TWin32Instance&) = delete;

  bool CreateMutex(const QString& AName, bool& AAlreadyExists) override;
  void ReleaseMutex() override;
  void BroadcastSystemMessage(unsigned AMsg, std::uintptr_t AWParam,
                              std::intptr_t ALParam) override;

private:
  void* FMutex = nullptr; // HANDLE
};
