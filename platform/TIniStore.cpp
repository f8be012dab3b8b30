#include "TIniStore.h"

#include <QFile>
#include <QSaveFile>
#include <sys/stat.h>

namespace {

// Keeps a pathological file from holding the whole cache for ever.
constexpr int MaxCachedFiles = 16;

QString SectionOf(const QString& ALine) {
  const QString Trimmed = ALine.trimmed();
  if (Trimmed.startsWith(u'[')) {
    const qsizetype Close = Trimmed.indexOf(u']');
    if (Close > 0) {
      return Trimmed.mid(1, Close - 1).trimmed();
    }
  }
  return QString();
}

bool IsSectionLine(const QString& ALine) {
  const QString Trimmed = ALine.trimmed();
  return Trimmed.startsWith(u'[') && Trimmed.indexOf(u']') > 0;
}

// Splits "key = value"; false for lines without '=' or comments.
bool SplitKey(const QString& ALine, QString& AKey, QString& AValue) {
  const QString Trimmed = ALine.trimmed();
  if (Trimmed.isEmpty() || Trimmed.startsWith(u';') || Trimmed.startsWith(u'#')) {
    return false;
  }
  const qsizetype Eq = Trimmed.indexOf(u'=');
  if (Eq <= 0) {
    return false;
  }
  AKey = Trimmed.left(Eq).trimmed();
  AValue = Trimmed.mid(Eq + 1).trimmed();
  if (AValue.size() >= 2 && AValue.startsWith(u'"') && AValue.endsWith(u'"')) {
    AValue = AValue.mid(1, AValue.size() - 2);
  }
  return !AKey.isEmpty();
}

} // namespace

TIniStore::TParsed TIniStore::Parse(const QByteArray& AText) {
  TParsed Result;
  QString Text = QString::fromUtf8(AText);
  if (Text.startsWith(QChar(0xFEFF))) {
    Text.remove(0, 1);
  }
  Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Result.Lines = Text.split(u'\n');
  if (!Result.Lines.isEmpty() && Result.Lines.last().isEmpty()) {
    Result.Lines.removeLast();
  }
  TSection* Current = nullptr;
  for (const QString& Line : Result.Lines) {
    if (IsSectionLine(Line)) {
      Result.Sections.push_back(TSection{SectionOf(Line), {}});
      const QString Lower = Result.Sections.back().Name.toLower();
      if (!Result.Index.contains(Lower)) {
        Result.Index.insert(Lower, int(Result.Sections.size()) - 1);
      }
      Current = &Result.Sections.back();
      continue;
    }
    QString Key;
    QString Value;
    if (Current && SplitKey(Line, Key, Value)) {
      const QString Lower = Key.toLower();
      if (!Current->Values.contains(Lower)) {
        Current->Values.insert(Lower, Value);
      }
    }
  }
  return Result;
}

TIniStore::TStamp TIniStore::StampOf(const QString& AFile) {
  struct stat Info {};
  TStamp Stamp;
  if (::stat(QFile::encodeName(AFile).constData(), &Info) != 0 || !S_ISREG(Info.st_mode)) {
    return Stamp;
  }
  Stamp.Exists = true;
  Stamp.Size = Info.st_size;
  Stamp.MTimeNs = qint64(Info.st_mtim.tv_sec) * 1000000000 + Info.st_mtim.tv_nsec;
  Stamp.Inode = Info.st_ino;
  return Stamp;
}

const TIniStore::TParsed& TIniStore::Load(const QString& AFile) {
  const TStamp Stamp = StampOf(AFile);
  auto It = FCache.find(AFile);
  if (It != FCache.end() && It->Stamp == Stamp) {
    return It->Parsed;
  }
  if (It == FCache.end() && FCache.size() >= MaxCachedFiles) {
    FCache.clear();
  }
  TEntry Entry;
  Entry.Stamp = Stamp;
  if (Stamp.Exists) {
    QFile File(AFile);
    if (File.open(QIODevice::ReadOnly)) {
      Entry.Parsed = Parse(File.readAll());
    }
  }
  It = FCache.insert(AFile, std::move(Entry));
  return It->Parsed;
}

bool TIniStore::ReadValue(const QString& AFile, const QString& ASection, const QString& AKey,
                          QString& AValue) {
  const TParsed& Parsed = Load(AFile);
  const auto Section = Parsed.Index.constFind(ASection.trimmed().toLower());
  if (Section == Parsed.Index.constEnd()) {
    return false;
  }
  const auto& Values = Parsed.Sections[size_t(*Section)].Values;
  const auto Value = Values.constFind(AKey.trimmed().toLower());
  if (Value == Values.constEnd()) {
    return false;
  }
  AValue = *Value;
  return true;
}

QStringList TIniStore::SectionNames(const QString& AFile) {
  QStringList Names;
  for (const TSection& Section : Load(AFile).Sections) {
    Names << Section.Name;
  }
  return Names;
}

bool TIniStore::CanOpen(const QString& AFile) {
  struct stat Info {};
  if (::stat(QFile::encodeName(AFile).constData(), &Info) != 0) {
    return true; // nothing there: reads as an empty file
  }
  if (!S_ISREG(Info.st_mode)) {
    return false;
  }
  QFile File(AFile);
  return File.open(QIODevice::ReadOnly);
}

bool TIniStore::WriteValue(const QString& AFile, const QString& ASection, const QString& AKey,
                           const QString& AValue) {
  QStringList Lines = Load(AFile).Lines;
  const QString SectionLower = ASection.trimmed().toLower();
  const QString KeyLower = AKey.trimmed().toLower();
  const QString NewLine = AKey + u'=' + AValue;

  qsizetype SectionLine = -1;
  for (qsizetype I = 0; I < Lines.size(); ++I) {
    if (IsSectionLine(Lines[I]) && SectionOf(Lines[I]).toLower() == SectionLower) {
      SectionLine = I;
      break;
    }
  }
  if (SectionLine < 0) {
    if (!Lines.isEmpty() && !Lines.last().trimmed().isEmpty()) {
      Lines << QString();
    }
    Lines << (u'[' + ASection + u']') << NewLine;
  } else {
    qsizetype Insert = SectionLine + 1;
    bool Replaced = false;
    for (qsizetype I = SectionLine + 1; I < Lines.size() && !IsSectionLine(Lines[I]); ++I) {
      QString Key;
      QString Value;
      if (SplitKey(Lines[I], Key, Value)) {
        if (Key.toLower() == KeyLower) {
          Lines[I] = NewLine;
          Replaced = true;
          break;
        }
        Insert = I + 1;
      }
    }
    if (!Replaced) {
      Lines.insert(Insert, NewLine);
    }
  }

  QSaveFile File(AFile);
  if (!File.open(QIODevice::WriteOnly)) {
    return false;
  }
  const QByteArray Bytes = (Lines.join(u'\n') + u'\n').toUtf8();
  if (File.write(Bytes) != Bytes.size() || !File.commit()) {
    return false;
  }
  FCache.remove(AFile);
  return true;
}
