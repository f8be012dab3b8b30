#pragma once
// INI files on disk in the Windows profile format. Each read checks the file (size, time, inode)
// and parses it again only when it changed, so "every read goes to the file" stays true while a
// script of thousands of sections loads in linear time. A write rewrites only the lines it sets
// and replaces the file at once (ReplaceFile), so the file is always whole, old or new. A file
// in UTF-16 with a byte order mark, as some editors save, is read as text and written back in
// its own byte order.
#include "IProfileFiles.h"
#include "ReplaceFile.h"
#include "TIniText.h"

#include <QHash>
#include <QString>
#include <QStringList>

class TIniStore : public IProfileFiles {
public:
  bool ReadValue(const QString& AFile, const QString& ASection, const QString& AKey,
                 QString& AValue) override;
  bool WriteValue(const QString& AFile, const QString& ASection, const QString& AKey,
                  const QString& AValue) override;
  bool WriteValues(const QString& AFile, const std::vector<TProfileWrite>& AWrites) override;
  QStringList SectionNames(const QString& AFile) override;
  bool CanOpen(const QString& AFile) override;
  void RemoveLeftovers(const QString& AFile) override;
  void LimitSize(const QString& AFile, qint64 AMaxBytes) override;
  bool OverSizeLimit(const QString& AFile) override;

  enum class TUtf16 { No, LittleEndian, BigEndian };
  // By the byte order mark at the start.
  static TUtf16 Utf16Of(const QByteArray& ABytes);

private:
  using TStamp = TFileStamp;
  struct TEntry {
    TStamp Stamp;
    TIniText Text; // UTF-8 for a UTF-16 file
    TUtf16 Utf16 = TUtf16::No;
    bool Unreadable = false; // a file is there but could not be read (or not decoded)
    bool OverLimit = false;  // a file is there, larger than its limit, and was not read
  };
  const TEntry& Load(const QString& AFile);
  QHash<QString, TEntry> FCache;
  QHash<QString, qint64> FLimits;
};
