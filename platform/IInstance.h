#pragma once
// Single instance and broadcast.
#include "Types.h"

#include <QString>

class IInstance {
public:
  virtual ~IInstance() = default;
  // Creates the named mutex for this logon session and user. False when it cannot be created at
  // all; AAlreadyExists is set when another running process holds the name.
  virtual bool CreateMutex(const QString& AName, bool& AAlreadyExists) = 0;
  // After a CreateMutex that returned false: the path of what was in the way (a file where the
  // name's folder belongs, another user's folder), for the user to see; empty when nothing was.
  virtual QString Obstacle() const { return {}; }
  // Gives up the name (the system also frees it when the process dies).
  virtual void ReleaseMutex() = 0;
  // Posts AMsg to the running instance of the program (not to this process); does not wait.
  virtual void BroadcastSystemMessage(unsigned AMsg, std::uintptr_t AWParam,
                                      std::intptr_t ALParam) = 0;
};
