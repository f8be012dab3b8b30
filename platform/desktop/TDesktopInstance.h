#pragma once
// The named mutex as a lock on a file in the user's runtime folder ($XDG_RUNTIME_DIR/<name>/, or
// <temporary folder>/<name>-<uid>/ without one), which the system frees when the holder dies, and
// the broadcast as a local socket beside it that only the holder listens on. The folder is used
// only when it is a real folder (never a symbolic link) of this user, closed to others.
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
  QString Obstacle() const override { return FObstacle; }

  // The folder of the lock and the socket for a name.
  static QString FolderOf(const QString& AName);

private:
  // Makes AFolder if need be and opens it; -1 unless it is this user's own folder, not a link.
  // One open to others is closed to them first.
  static int OpenOwnFolder(const QString& AFolder);

  TDesktopMessages& FMessages;
  QString FName = QStringLiteral("Mirovale");
  int FLockFd = -1;
  QByteArray FLockPath;
  QString FObstacle;
  std::unique_ptr<TBroadcastServer> FServer;
};
