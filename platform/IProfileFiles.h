#pragma once
// Profile files: INI files read and written key by key. Names match without regard
// to case; every read goes to the file, every write changes the file at once, atomically.
#include <QString>
#include <QStringList>
#include <vector>

// One key to set in a write.
struct TProfileWrite {
  QString Section;
  QString Key;
  QString Value;
};

class IProfileFiles {
public:
  virtual ~IProfileFiles() = default;
  // False when the key (or the file) is missing.
  virtual bool ReadValue(const QString& AFile, const QString& ASection, const QString& AKey,
                         QString& AValue) = 0;
  // Replaces the file atomically; false (old file intact) when it cannot be written.
  virtual bool WriteValue(const QString& AFile, const QString& ASection, const QString& AKey,
                          const QString& AValue) = 0;
  // All the writes, in order, in one atomic replace of the file: all land or none (false).
  virtual bool WriteValues(const QString& AFile, const std::vector<TProfileWrite>& AWrites) = 0;
  // Section names in file order; empty for a missing file.
  virtual QStringList SectionNames(const QString& AFile) = 0;
  // False when something is at the path but cannot be read as a file (a missing file is fine).
  virtual bool CanOpen(const QString& AFile) = 0;
  // Removes the temporary files that interrupted writes of AFile left beside it.
  virtual void RemoveLeftovers(const QString& AFile) = 0;
  // From now on AFile is read only while it holds at most AMaxBytes: a larger file is not read
  // (it reads as empty) and never written over, so nothing in it is lost.
  virtual void LimitSize(const QString& AFile, qint64 AMaxBytes) = 0;
  // AFile is over the size limit set for it.
  virtual bool OverSizeLimit(const QString& AFile) = 0;
};
