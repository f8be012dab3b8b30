#pragma once
// A folder on a small file system of its own, for tests of what a full disk or a read-only folder
// does to a write: a tmpfs mounted on a temporary folder (the tests run as root). Where mounting
// is not allowed, Fill() caps the size of every file this process writes (RLIMIT_FSIZE) instead,
// and MakeReadOnly() is not available.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

class TSmallDisk {
public:
  explicit TSmallDisk(int AKiloBytes = 256) {
    const QByteArray Options = "size=" + QByteArray::number(AKiloBytes) + "k,mode=0755";
    FMounted = ::mount("tmpfs", QFile::encodeName(FDir.path()).constData(), "tmpfs", 0,
                       Options.constData()) == 0;
  }
  ~TSmallDisk() {
    Unfill();
    if (FMounted) {
      ::umount2(QFile::encodeName(FDir.path()).constData(), MNT_DETACH);
    }
  }
  TSmallDisk(const TSmallDisk&) = delete;
  TSmallDisk& operator=(const TSmallDisk&) = delete;

  bool Mounted() const { return FMounted; }
  QString Path() const { return FDir.path(); }
  QString FilePath(const QString& AName) const { return FDir.filePath(AName); }

  // No byte more fits: a file "fill" takes all the space left (or every file write beyond its
  // first byte fails, without a mount).
  void Fill() {
    if (!FMounted) {
      FLimited = true;
      std::signal(SIGXFSZ, SIG_IGN);
      ::getrlimit(RLIMIT_FSIZE, &FOldLimit);
      rlimit Limit = FOldLimit;
      Limit.rlim_cur = 1;
      ::setrlimit(RLIMIT_FSIZE, &Limit);
      return;
    }
    const int Fd = ::open(QFile::encodeName(FilePath(QStringLiteral("fill"))).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    static const char Block[4096] = {};
    while (::write(Fd, Block, sizeof(Block)) > 0) {
    }
    while (::write(Fd, Block, 1) > 0) {
    }
    ::close(Fd);
  }
  void Unfill() {
    if (FLimited) {
      ::setrlimit(RLIMIT_FSIZE, &FOldLimit);
      FLimited = false;
    }
    QFile::remove(FilePath(QStringLiteral("fill")));
  }
  // The file system becomes read-only; false without a mount.
  bool MakeReadOnly() {
    return FMounted && ::mount(nullptr, QFile::encodeName(FDir.path()).constData(), nullptr,
                               MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  // Names in the folder, the filler left out.
  QStringList Names() const {
    QStringList Names =
        QDir(FDir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    Names.removeAll(QStringLiteral("fill"));
    return Names;
  }

private:
  QTemporaryDir FDir;
  bool FMounted = false;
  bool FLimited = false;
  rlimit FOldLimit{};
};
