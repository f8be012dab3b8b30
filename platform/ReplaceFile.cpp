#include "ReplaceFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "<name>.saving-XXXXXX" beside the file.
const QString TemporaryInfix = QStringLiteral(".saving-");
constexpr int SuffixLength = 6;

// The file a replace writes: the target of a symbolic link, else the path itself.
QString Target(const QString& APath) {
  const QFileInfo Info(APath);
  if (Info.isSymLink()) {
    const QString Resolved = Info.canonicalFilePath();
    if (!Resolved.isEmpty()) {
      return Resolved;
    }
    return QFileInfo(Info.symLinkTarget()).absoluteFilePath();
  }
  return Info.absoluteFilePath();
}

QString RandomSuffix() {
  static const char Chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QString Suffix;
  for (int I = 0; I < SuffixLength; ++I) {
    Suffix += QLatin1Char(Chars[QRandomGenerator::system()->bounded(int(sizeof(Chars) - 1))]);
  }
  return Suffix;
}

bool WriteAll(int AFd, const char* AData, qsizetype ASize) {
  while (ASize > 0) {
    // Large writes in pieces the kernel takes whole.
    const size_t Piece = size_t(std::min<qsizetype>(ASize, qsizetype(1) << 30));
    const ssize_t Written = ::write(AFd, AData, Piece);
    if (Written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    if (Written == 0) {
      errno = EIO;
      return false;
    }
    AData += Written;
    ASize -= Written;
  }
  return true;
}

TFileStamp StampFrom(const struct stat& AInfo) {
  TFileStamp Stamp;
  Stamp.Exists = true;
  Stamp.Size = AInfo.st_size;
  Stamp.MTimeNs = qint64(AInfo.st_mtim.tv_sec) * 1000000000 + AInfo.st_mtim.tv_nsec;
  Stamp.Inode = AInfo.st_ino;
  Stamp.Device = AInfo.st_dev;
  return Stamp;
}

bool SyncFolder(const QByteArray& AFolder) {
  const int Fd = ::open(AFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Fd < 0) {
    return false;
  }
  // Some file systems cannot flush a folder at all; the rename is then as durable as they get.
  const bool Ok = ::fsync(Fd) == 0 || errno == EINVAL;
  ::close(Fd);
  return Ok;
}

} // namespace

TFileStamp FileStampOf(const QString& APath, bool* AOther) {
  struct stat Info {};
  const bool There = ::stat(QFile::encodeName(APath).constData(), &Info) == 0;
  if (AOther) {
    *AOther = There && !S_ISREG(Info.st_mode);
  }
  return There && S_ISREG(Info.st_mode) ? StampFrom(Info) : TFileStamp();
}

bool ReplaceFile(const QString& APath, const QByteArray& ABytes, TFileStamp* AStamp) {
  const QString Path = Target(APath);
  const QByteArray NativePath = QFile::encodeName(Path);
  const QByteArray Folder = QFile::encodeName(QFileInfo(Path).absolutePath());

  struct stat Old {};
  const bool HadOld = ::lstat(NativePath.constData(), &Old) == 0;
  if (HadOld && !S_ISREG(Old.st_mode)) {
    return false; // a folder or a device in the way is never replaced
  }

  QByteArray Temporary;
  int Fd = -1;
  for (int Try = 0; Try < 100 && Fd < 0; ++Try) {
    Temporary = QFile::encodeName(Path + TemporaryInfix + RandomSuffix());
    Fd = ::open(Temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (Fd < 0 && errno != EEXIST) {
      return false;
    }
  }
  if (Fd < 0) {
    return false;
  }
  // Held until the file is in place, so that a clean-up of leftovers leaves it alone.
  ::flock(Fd, LOCK_EX);
  if (HadOld) {
    ::fchmod(Fd, Old.st_mode & 07777);
  }

  struct stat New {};
  const bool Written =
      WriteAll(Fd, ABytes.constData(), ABytes.size()) && ::fsync(Fd) == 0 && ::fstat(Fd, &New) == 0;
  // close() can report what the writes did not (on network file systems).
  const bool Closed = ::close(Fd) == 0;
  if (!Written || !Closed || ::rename(Temporary.constData(), NativePath.constData()) != 0) {
    const int Error = errno;
    ::unlink(Temporary.constData());
    errno = Error;
    return false;
  }
  if (AStamp) {
    *AStamp = StampFrom(New);
  }
  return SyncFolder(Folder);
}

void RemoveReplaceLeftovers(const QString& APath) {
  // The path's own folder and name, never a link's target: what lies beside the target belongs
  // to whoever owns that folder.
  const QFileInfo Info(APath);
  const QDir Folder = Info.absoluteDir();
  // The name, the infix and a suffix of SuffixLength letters and digits; matched by hand, since
  // a name filter or a regular expression would load the regular expression engine at start-up.
  const QString Prefix = Info.fileName() + TemporaryInfix;
  const auto IsTemporary = [&Prefix](const QString& AName) {
    return AName.size() == Prefix.size() + SuffixLength && AName.startsWith(Prefix) &&
           std::all_of(AName.begin() + Prefix.size(), AName.end(), [](QChar C) {
             return (C >= u'0' && C <= u'9') || (C >= u'A' && C <= u'Z') ||
                    (C >= u'a' && C <= u'z');
           });
  };
  const QStringList Names = Folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& Name : Names) {
    if (!IsTemporary(Name)) {
      continue;
    }
    const QByteArray File = QFile::encodeName(Folder.filePath(Name));
    const int Fd = ::open(File.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (Fd < 0) {
      continue;
    }
    struct stat Held {};
    struct stat Named {};
    // A replace in progress holds its lock; one that was killed holds none.
    if (::flock(Fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(Fd, &Held) == 0 && S_ISREG(Held.st_mode) &&
        ::lstat(File.constData(), &Named) == 0 && Named.st_ino == Held.st_ino &&
        Named.st_dev == Held.st_dev) {
      ::unlink(File.constData());
    }
    ::close(Fd);
  }
}

bool RenameNoReplace(const QString& AFrom, const QString& ATo, int& AError) {
  const QByteArray From = QFile::encodeName(AFrom);
  const QByteArray To = QFile::encodeName(ATo);
  if (::renameat2(AT_FDCWD, From.constData(), AT_FDCWD, To.constData(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  AError = errno;
  // A file system without the flag: the name was checked free just before.
  if (AError == EINVAL && !QFileInfo::exists(ATo) && std::rename(From, To) == 0) {
    return true;
  }
  return false;
}
