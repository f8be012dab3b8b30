#pragma once
// Typed access to one INI file through the profile-file service, with the program's value rules:
// integers in decimal or hexadecimal after "0x", "0X" or "$"; Booleans as integers (0 false);
// floats with '.' or ',' as the decimal separator; a missing key or bad text gives the default.
#include "IProfileFiles.h"

#include <QString>
#include <QStringList>
#include <vector>

class TIniFile {
public:
  // The program's settings file holds a few hundred bytes; one past this limit is no settings
  // file of the program (a runaway generator, a file put there by mistake) and is not read.
  static constexpr qint64 MaxSettingsBytes = 1 << 20;

  explicit TIniFile(QString AFileName) : FFileName(std::move(AFileName)) {}
  // A file read only while it holds at most AMaxBytes: larger, it reads as empty and every
  // write fails, so the file stays as it is (IProfileFiles::LimitSize).
  TIniFile(QString AFileName, qint64 AMaxBytes);
  const QString& FileName() const { return FFileName; }

  // The file is larger than its limit; OverSizeLimitMessage names it and the limit.
  bool OverSizeLimit() const;
  QString OverSizeLimitMessage() const;

  // False when something is at the path but it cannot be read.
  bool CanOpen() const;
  QStringList ReadSections() const;
  QString ReadString(const QString& ASection, const QString& AKey, const QString& ADefault) const;
  int ReadInteger(const QString& ASection, const QString& AKey, int ADefault) const;
  bool ReadBool(const QString& ASection, const QString& AKey, bool ADefault) const;
  long double ReadFloat(const QString& ASection, const QString& AKey, long double ADefault) const;

  // Each write replaces the file at once; false when the file could not be written.
  bool WriteString(const QString& ASection, const QString& AKey, const QString& AValue);
  bool WriteInteger(const QString& ASection, const QString& AKey, int AValue);
  bool WriteBool(const QString& ASection, const QString& AKey, bool AValue);

  // Writes gathered first and then stored together, in one replace of the file: all land, or
  // none and Commit() is false.
  class TUpdate {
  public:
    explicit TUpdate(TIniFile& AFile) : FFile(AFile) {}
    void WriteString(const QString& ASection, const QString& AKey, const QString& AValue);
    void WriteInteger(const QString& ASection, const QString& AKey, int AValue);
    void WriteBool(const QString& ASection, const QString& AKey, bool AValue);
    bool Commit();

  private:
    TIniFile& FFile;
    std::vector<TProfileWrite> FWrites;
  };

  // Removes what interrupted writes of the file left beside it.
  void RemoveLeftovers();

  // The value rules on their own, for callers that hold a text already.
  static bool ParseInteger(const QString& AText, int& AValue);
  static bool ParseFloat(const QString& AText, long double& AValue);

private:
  QString FFileName;
  qint64 FMaxBytes = -1;
};
