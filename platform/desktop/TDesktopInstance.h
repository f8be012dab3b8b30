#pragma once
// The named mutex as a lock on a file in the user's runtime folder ($XDG_RUNTIME_DIR/<name>/),
// which the system frees when the holder dies, and the broadcast as a local socket beside it that
// only the holder listens on.
#include "../IInstance.h"

#include <QByteArray>
#include <QObject>
#include <memory>

class TBroadcastServer;
class TDesktopMessages;

class TDesktopInstance : public QObject, public IInstance {
public:
  explicit TDesktopInstance(TDesktopMessages& AMessages);
  ~TDesktopInstance() override;

  bool CreateMutex(const QString& AName, bool& AAlreadyExists) override;
  void ReleaseMutex() override;
  void BroadcastSystemMessage(unsigned AMsg, std::uintptr_t AWParam,
                              std::intptr_t ALParam) override;

  // The folder of the lock and the socket for a name.
  static QString FolderOf(const QString& AName);

private:
  TDesktopMessages& FMessages;
  QString FName = QStringLiteral("Mirovale");
  int FLockFd = -1;
  QByteArray FLockPath;
  std::unique_ptr<TBroadcastServer> FServer;
};
