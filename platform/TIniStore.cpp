#include "TIniStore.h"

#include "ReplaceFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

namespace {

// Keeps a pathological file from holding the whole cache for ever.
constexpr int MaxCachedFiles = 16;

QStringConverter::Encoding EncodingOf(TIniStore::TUtf16 AUtf16) {
  return AUtf16 == TIniStore::TUtf16::BigEndian ? QStringConverter::Utf16BE
                                                : QStringConverter::Utf16LE;
}

QByteArray Utf16From(const QByteArray& AUtf8, TIniStore::TUtf16 AUtf16) {
  // Converted with the byte order mark kept as U+FEFF both ways, so it stays exactly once.
  QStringDecoder Decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  QStringEncoder Encoder(EncodingOf(AUtf16), QStringConverter::Flag::Stateless);
  return Encoder.encode(Decoder.decode(AUtf8));
}

// The UTF-8 form of a UTF-16 file; nothing when that would not give the same bytes back (an odd
// byte, a lone surrogate), since such a file could not be written back as it was.
std::optional<QByteArray> Utf8From(const QByteArray& ABytes, TIniStore::TUtf16 AUtf16) {
  QStringDecoder Decoder(EncodingOf(AUtf16), QStringConverter::Flag::ConvertInitialBom |
                                                 QStringConverter::Flag::Stateless);
  QByteArray Utf8 = QString(Decoder.decode(ABytes)).toUtf8();
  if (Decoder.hasError() || Utf16From(Utf8, AUtf16) != ABytes) {
    return std::nullopt;
  }
  return Utf8;
}

} // namespace

TIniStore::TUtf16 TIniStore::Utf16Of(const QByteArray& ABytes) {
  if (ABytes.startsWith("\xFF\xFE")) {
    return TUtf16::LittleEndian;
  }
  if (ABytes.startsWith("\xFE\xFF")) {
    return TUtf16::BigEndian;
  }
  return TUtf16::No;
}

const TIniStore::TEntry& TIniStore::Load(const QString& AFile) {
  const TStamp Stamp = FileStampOf(AFile);
  auto It = FCache.find(AFile);
  if (It != FCache.end() && It->Stamp == Stamp) {
    return *It;
  }
  if (It == FCache.end() && FCache.size() >= MaxCachedFiles) {
    FCache.clear();
  }
  TEntry Entry;
  Entry.Stamp = Stamp;
  const auto Limit = FLimits.constFind(AFile);
  if (Stamp.Exists && Limit != FLimits.constEnd() && Stamp.Size > *Limit) {
    // Not one byte is read: the file may be any size at all.
    Entry.Unreadable = true;
    Entry.OverLimit = true;
  } else if (Stamp.Exists) {
    QFile File(AFile);
    if (File.open(QIODevice::ReadOnly)) {
      QByteArray Bytes = File.readAll();
      Entry.Unreadable = File.error() != QFileDevice::NoError;
      Entry.Utf16 = Utf16Of(Bytes);
      if (Entry.Utf16 != TUtf16::No) {
        std::optional<QByteArray> Utf8 = Utf8From(Bytes, Entry.Utf16);
        Entry.Unreadable = Entry.Unreadable || !Utf8;
        Bytes = Utf8.value_or(QByteArray());
      }
      Entry.Text = TIniText(std::move(Bytes));
    } else {
      Entry.Unreadable = true;
    }
  }
  It = FCache.insert(AFile, std::move(Entry));
  return *It;
}

bool TIniStore::ReadValue(const QString& AFile, const QString& ASection, const QString& AKey,
                          QString& AValue) {
  return Load(AFile).Text.Value(ASection, AKey, AValue);
}

QStringList TIniStore::SectionNames(const QString& AFile) {
  return Load(AFile).Text.SectionNames();
}

bool TIniStore::CanOpen(const QString& AFile) {
  bool Other = false;
  if (!FileStampOf(AFile, &Other).Exists) {
    return !Other; // nothing there: reads as an empty file
  }
  QFile File(AFile);
  return File.open(QIODevice::ReadOnly);
}

bool TIniStore::WriteValue(const QString& AFile, const QString& ASection, const QString& AKey,
                           const QString& AValue) {
  return WriteValues(AFile, {TProfileWrite{ASection, AKey, AValue}});
}

bool TIniStore::WriteValues(const QString& AFile, const std::vector<TProfileWrite>& AWrites) {
  const TEntry& Old = Load(AFile);
  // A file that is there but could not be read is never replaced by one holding only our keys.
  if (Old.Unreadable) {
    return false;
  }
  bool Changed = false;
  QByteArray Bytes = Old.Text.Written(AWrites, Changed);
  if (Old.Stamp.Exists && !Changed) {
    return true; // every value is stored already
  }
  const TUtf16 Utf16 = Old.Utf16;
  TStamp Written;
  if (!ReplaceFile(AFile, Utf16 == TUtf16::No ? Bytes : Utf16From(Bytes, Utf16), &Written)) {
    FCache.remove(AFile);
    return false;
  }
  // The bytes just written are the file now: the next read needs no new read of it.
  TEntry Entry;
  Entry.Stamp = Written;
  Entry.Utf16 = Utf16;
  Entry.Text = TIniText(std::move(Bytes));
  FCache.insert(AFile, std::move(Entry));
  return true;
}

void TIniStore::RemoveLeftovers(const QString& AFile) {
  RemoveReplaceLeftovers(AFile);
}

void TIniStore::LimitSize(const QString& AFile, qint64 AMaxBytes) {
  FLimits.insert(AFile, AMaxBytes);
  FCache.remove(AFile);
}

bool TIniStore::OverSizeLimit(const QString& AFile) {
  return Load(AFile).OverLimit;
}
