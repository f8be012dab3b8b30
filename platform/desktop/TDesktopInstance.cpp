#include "TDesktopInstance.h"

#include "BroadcastPacket.h"
#include "TBroadcastServer.h"
#include "TDesktopMessages.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SocketPath(const QString& AFolder) {
  return AFolder + QStringLiteral("/broadcast");
}

bool SameFile(int AFd, const QByteArray& APath) {
  struct stat Held = {};
  struct stat Named = {};
  return ::fstat(AFd, &Held) == 0 && ::stat(APath.constData(), &Named) == 0 &&
         Held.st_dev == Named.st_dev && Held.st_ino == Named.st_ino;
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
  if (FLockFd >= 0) {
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
  // An exclusive flock() on the file: the system frees it when the holder dies, so a killed
  // instance leaves nothing stale, and taking it writes nothing, which a full disk or a file-size
  // limit would refuse. (QLockFile, which earlier versions used, takes the same lock.)
  const QByteArray Path = QFile::encodeName(Folder + QStringLiteral("/instance.lock"));
  // A holder removes the file as it lets go; a lock taken on the removed file holds nothing, and
  // the next try opens the new one.
  for (int Attempt = 0; Attempt < 100 && FLockFd < 0; ++Attempt) {
    const int Fd = ::open(Path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (Fd < 0) {
      return false;
    }
    if (::flock(Fd, LOCK_EX | LOCK_NB) != 0) {
      const int Error = errno;
      ::close(Fd);
      if (Error == EWOULDBLOCK) {
        AAlreadyExists = true;
        return true;
      }
      return false;
    }
    if (SameFile(Fd, Path)) {
      FLockFd = Fd;
      FLockPath = Path;
    } else {
      ::close(Fd);
    }
  }
  if (FLockFd < 0) {
    return false;
  }

  // We hold the name, so a socket left there belongs to a process that is gone.
  FServer = std::make_unique<TBroadcastServer>([this](const TBroadcastPacket& APacket) {
    FMessages.PostMessage(0, APacket.Msg, APacket.WParam, APacket.LParam);
  });
  FServer->Listen(SocketPath(Folder));
  return true;
}

void TDesktopInstance::ReleaseMutex() {
  FServer.reset();
  if (FLockFd >= 0) {
    // Removed while still held, so that no one takes the lock of a file about to go.
    ::unlink(FLockPath.constData());
    ::close(FLockFd);
    FLockFd = -1;
  }
}

void TDesktopInstance::BroadcastSystemMessage(unsigned AMsg, std::uintptr_t AWParam,
                                              std::intptr_t ALParam) {
  if (FServer) {
    return; // we are the running instance ourselves
  }
  TBroadcastServer::Send(SocketPath(FolderOf(FName)), {AMsg, AWParam, ALParam});
}
