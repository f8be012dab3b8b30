// Replacing a file on Windows: the new content goes to a file of its own beside the old one,
// written whole and flushed with FlushFileBuffers, then takes the old one's place with ReplaceFileW
// (which keeps the old file's attributes and permissions) or MoveFileExW when there was none.
#include "../ReplaceFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>

#include "Win32.h"

namespace {

// "<name>.saving-XXXXXX" beside the file.
const QString TemporaryInfix = QStringLiteral(".saving-");
constexpr int SuffixLength = 6;

const wchar_t* Wide(const QString& AText) {
  return reinterpret_cast<const wchar_t*>(AText.utf16());
}

QString Native(const QString& APath) {
  return QDir::toNativeSeparators(APath);
}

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

TFileStamp StampOfHandle(HANDLE AFile) {
  BY_HANDLE_FILE_INFORMATION Info{};
  if (!GetFileInformationByHandle(AFile, &Info)) {
    return {};
  }
  TFileStamp Stamp;
  Stamp.Exists = true;
  Stamp.Size = qint64((quint64(Info.nFileSizeHigh) << 32) | Info.nFileSizeLow);
  // 100-nanosecond steps.
  Stamp.MTimeNs = qint64((quint64(Info.ftLastWriteTime.dwHighDateTime) << 32) |
                         Info.ftLastWriteTime.dwLowDateTime) *
                  100;
  Stamp.Inode = (quint64(Info.nFileIndexHigh) << 32) | Info.nFileIndexLow;
  Stamp.Device = Info.dwVolumeSerialNumber;
  return Stamp;
}

bool WriteAll(HANDLE AFile, const char* AData, qsizetype ASize) {
  while (ASize > 0) {
    const DWORD Piece = DWORD(std::min<qsizetype>(ASize, qsizetype(1) << 30));
    DWORD Written = 0;
    if (!WriteFile(AFile, AData, Piece, &Written, nullptr) || Written == 0) {
      return false;
    }
    AData += Written;
    ASize -= Written;
  }
  return true;
}

} // namespace

TFileStamp FileStampOf(const QString& APath, bool* AOther) {
  if (AOther) {
    *AOther = false;
  }
  const DWORD Attributes = GetFileAttributesW(Wide(Native(APath)));
  if (Attributes == INVALID_FILE_ATTRIBUTES) {
    return {};
  }
  if (Attributes & FILE_ATTRIBUTE_DIRECTORY) {
    if (AOther) {
      *AOther = true;
    }
    return {};
  }
  HANDLE File = CreateFileW(Wide(Native(APath)), FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (File == INVALID_HANDLE_VALUE) {
    if (AOther) {
      *AOther = true;
    }
    return {};
  }
  const bool Disk = GetFileType(File) == FILE_TYPE_DISK;
  const TFileStamp Stamp = Disk ? StampOfHandle(File) : TFileStamp();
  CloseHandle(File);
  if (AOther) {
    *AOther = !Disk;
  }
  return Stamp;
}

bool ReplaceFile(const QString& APath, const QByteArray& ABytes, TFileStamp* AStamp) {
  const QString Path = Native(Target(APath));
  bool Other = false;
  const bool HadOld = FileStampOf(Path, &Other).Exists;
  if (Other) {
    return false; // a folder or a device in the way is never replaced
  }

  QString Temporary;
  HANDLE File = INVALID_HANDLE_VALUE;
  for (int Try = 0; Try < 100 && File == INVALID_HANDLE_VALUE; ++Try) {
    Temporary = Path + TemporaryInfix + RandomSuffix();
    // Not shared: while it is open, a clean-up of leftovers cannot remove it.
    File = CreateFileW(Wide(Temporary), GENERIC_WRITE | GENERIC_READ, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (File == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
      return false;
    }
  }
  if (File == INVALID_HANDLE_VALUE) {
    return false;
  }
  const bool Written = WriteAll(File, ABytes.constData(), ABytes.size()) && FlushFileBuffers(File);
  const bool Closed = CloseHandle(File);
  bool Moved = false;
  if (Written && Closed) {
    Moved = HadOld ? ReplaceFileW(Wide(Path), Wide(Temporary), nullptr,
                                  REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                   : MoveFileExW(Wide(Temporary), Wide(Path), MOVEFILE_WRITE_THROUGH);
  }
  if (!Moved) {
    const DWORD Error = GetLastError();
    DeleteFileW(Wide(Temporary));
    SetLastError(Error);
    return false;
  }
  if (AStamp) {
    *AStamp = FileStampOf(Path);
  }
  return true;
}

void RemoveReplaceLeftovers(const QString& APath) {
  const QFileInfo Info(Target(APath));
  const QDir Folder = Info.absoluteDir();
  const QString Prefix = Info.fileName() + TemporaryInfix;
  const auto IsTemporary = [&Prefix](const QString& AName) {
    return AName.size() == Prefix.size() + SuffixLength &&
           AName.startsWith(Prefix, Qt::CaseInsensitive) &&
           std::all_of(AName.begin() + Prefix.size(), AName.end(), [](QChar C) {
             return (C >= u'0' && C <= u'9') || (C >= u'A' && C <= u'Z') ||
                    (C >= u'a' && C <= u'z');
           });
  };
  const QStringList Names = Folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& Name : Names) {
    // A replace in progress holds its file open unshared, so the delete fails for it.
    if (IsTemporary(Name)) {
      DeleteFileW(Wide(Native(Folder.filePath(Name))));
    }
  }
}

bool RenameNoReplace(const QString& AFrom, const QString& ATo, int& AError) {
  // Without MOVEFILE_REPLACE_EXISTING a name that is taken is never replaced.
  if (MoveFileExW(Wide(Native(AFrom)), Wide(Native(ATo)), MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  const DWORD Error = GetLastError();
  AError = Error == ERROR_ALREADY_EXISTS || Error == ERROR_FILE_EXISTS        ? EEXIST
           : Error == ERROR_ACCESS_DENIED || Error == ERROR_SHARING_VIOLATION ? EACCES
           : Error == ERROR_FILE_NOT_FOUND || Error == ERROR_PATH_NOT_FOUND   ? ENOENT
                                                                              : EIO;
  return false;
}
