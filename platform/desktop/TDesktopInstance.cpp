#include "TDesktopInstance.h"

#include "BroadcastPacket.h"
#include "TBroadcastServer.h"
#include "TDesktopMessages.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>

namespace {

QString SocketPath(const QString& AFolder) {
  return AFolder + QStringLiteral("/broadcast");
}

} // namespace

TDesktopInstance::TDesktopInstance(TDesktopMessages& AMessages) : FMessages(AMessages) {}

TDesktopInstance::~TDesktopInstance() {
  ReleaseMutex();
}

QString TDesktopInstance::FolderOf(const QString& AName) {
  QString Runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (Runtime.isEmpty()) {
    Runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  }
  return Runtime + QLatin1Char('/') + AName;
}

bool TDesktopInstance::CreateMutex(const QString& AName, bool& AAlreadyExists) {
  AAlreadyExists = false;
  if (FLock) {
    return true;
  }
  // The name becomes one folder name; anything that could leave the runtime folder is refused.
  if (AName.isEmpty() || AName.contains(QLatin1Char('/')) || AName == QLatin1String(".") ||
      AName == QLatin1String("..")) {
    return false;
  }
  FName = AName;
  const QString Folder = FolderOf(AName);
  if (!QDir().mkpath(Folder) ||
      !QFile::setPermissions(Folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
    return false;
  }
  auto Lock = std::make_unique<QLockFile>(Folder + QStringLiteral("/instance.lock"));
  // Never stale by age: only a holder that is gone frees the name.
  Lock->setStaleLockTime(0);
  if (!Lock->tryLock(0)) {
    if (Lock->error() == QLockFile::LockFailedError) {
      AAlreadyExists = true;
      return true;
    }
    return false;
  }
  FLock = std::move(Lock);

  // We hold the name, so a socket left there belongs to a process that is gone.
  FServer = std::make_unique<TBroadcastServer>([this](const TBroadcastPacket& APacket) {
    FMessages.PostMessage(0, APacket.Msg, APacket.WParam, APacket.LParam);
  });
  FServer->Listen(SocketPath(Folder));
  return true;
}

void TDesktopInstance::ReleaseMutex() {
  FServer.reset();
  if (FLock) {
    FLock->unlock();
    FLock.reset();
  }
}

void TDesktopInstance::BroadcastSystemMessage(unsigned AMsg, std::uintptr_t AWParam,
                                              std::intptr_t ALParam) {
  if (FServer) {
    return; // we are the running instance ourselves
  }
  TBroadcastServer::Send(SocketPath(FolderOf(FName)), {AMsg, AWParam, ALParam});
}
