#include "TDesktopInstance.h"

#include "BroadcastPacket.h"
#include "TBroadcastServer.h"
#include "TDesktopMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
  const QString Runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  // Only an absolute folder: an empty or relative one would put the name at the root of the file
  // system or wherever the program was started.
  if (QDir::isAbsolutePath(Runtime)) {
    return Runtime + QLatin1Char('/') + AName;
  }
  // No runtime folder from the session: one of the user's own in the temporary folder, checked
  // like the other before use.
  return QDir::tempPath() + QLatin1Char('/') + AName + QLatin1Char('-') +
         QString::number(::geteuid());
}

int TDesktopInstance::OpenOwnFolder(const QString& AFolder) {
  const QByteArray Path = QFile::encodeName(AFolder);
  // The runtime folder itself, should the session have named one that is not there yet.
  QDir().mkpath(QFileInfo(AFolder).absolutePath());
  if (::mkdir(Path.constData(), 0700) != 0 && errno != EEXIST) {
    return -1;
  }
  // Never through a symbolic link, and only a folder of this user that no one else may enter:
  // anything else there (a file, a link, another user's folder) is in the way.
  const int Fd = ::open(Path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (Fd < 0) {
    return -1;
  }
  struct stat Info {};
  if (::fstat(Fd, &Info) != 0 || !S_ISDIR(Info.st_mode) || Info.st_uid != ::geteuid() ||
      ((Info.st_mode & 077) != 0 && ::fchmod(Fd, 0700) != 0)) {
    ::close(Fd);
    return -1;
  }
  return Fd;
}

bool TDesktopInstance::CreateMutex(const QString& AName, bool& AAlreadyExists) {
  AAlreadyExists = false;
  FObstacle.clear();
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
  const int FolderFd = OpenOwnFolder(Folder);
  if (FolderFd < 0) {
    FObstacle = Folder;
    return false;
  }
  // An exclusive flock() on the file: the system frees it when the holder dies, so a killed
  // instance leaves nothing stale, and taking it writes nothing, which a full disk or a file-size
  // limit would refuse. (QLockFile, which earlier versions used, takes the same lock.)
  const QString LockName = QStringLiteral("instance.lock");
  const QByteArray Path = QFile::encodeName(Folder + QLatin1Char('/') + LockName);
  // A holder removes the file as it lets go; a lock taken on the removed file holds nothing, and
  // the next try opens the new one.
  for (int Attempt = 0; Attempt < 100 && FLockFd < 0; ++Attempt) {
    const int Fd = ::openat(FolderFd, QFile::encodeName(LockName).constData(),
                            O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    struct stat Info {};
    if (Fd < 0 || ::fstat(Fd, &Info) != 0 || !S_ISREG(Info.st_mode)) {
      // A folder, a link or a device where the lock file belongs.
      if (Fd >= 0) {
        ::close(Fd);
      }
      ::close(FolderFd);
      FObstacle = QFile::decodeName(Path);
      return false;
    }
    if (::flock(Fd, LOCK_EX | LOCK_NB) != 0) {
      const int Error = errno;
      ::close(Fd);
      ::close(FolderFd);
      if (Error == EWOULDBLOCK) {
        AAlreadyExists = true;
        return true;
      }
      FObstacle = QFile::decodeName(Path);
      return false;
    }
    if (SameFile(Fd, Path)) {
      FLockFd = Fd;
      FLockPath = Path;
    } else {
      ::close(Fd);
    }
  }
  ::close(FolderFd);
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
