#pragma once
// INI files on disk in the Windows profile format. Each read checks the file (size, time, inode)
// and parses it again only when it changed, so "every read goes to the file" stays true while a
// script of thousands of sections loads in linear time. Writes go through a temporary file that
// replaces the old one by rename.
#include "IProfileFiles.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class TIniStore : public IProfileFiles {
public:
  bool ReadValue(const QString& AFile, const QString& ASection, const QString& AKey,
                 QString& AValue) override;
  bool WriteValue(const QString& AFile, const QString& ASection, const QString& AKey,
                  const QString& AValue) override;
  QStringList SectionNames(const QString& AFile) override;
  bool CanOpen(const QString& AFile) override;

  // Parsed form of one file; public for the parser's own tests.
  struct TSection {
    QString Name;
    // Lowercased key -> value of its first occurrence.
    QHash<QString, QString> Values;
  };
  struct TParsed {
    QStringList Lines;
    std::vector<TSection> Sections;
    // Lowercased section name -> index of its first occurrence.
    QHash<QString, int> Index;
  };
  static TParsed Parse(const QByteArray& AText);

private:
  struct TStamp {
    qint64 Size = -1;
    qint64 MTimeNs = 0;
    quint64 Inode = 0;
    bool Exists = false;
    friend bool operator==(const TStamp&, const TStamp&) = default;
  };
  struct TEntry {
    TStamp Stamp;
    TParsed Parsed;
  };
  static TStamp StampOf(const QString& AFile);
  const TParsed& Load(const QString& AFile);
  QHash<QString, TEntry> FCache;
};
