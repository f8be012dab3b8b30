/*
 * Gives typed access to one settings file through the installed profile service, keeping only the
 * file's name and its size limit, so no value read is held back for the next call. Reads fetch
 * text and turn it into numbers with the two parsers, falling back to the caller's default when
 * the key is missing or the text is malformed. Single writes go to the service at once, while a
 * TUpdate gathers its writes and passes them on together in Commit. The platform must be installed
 * before an object is constructed, because the constructor already calls the service.
 */
#include "TIniFile.h"

#include "Platform.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdlib>
#include <limits>

TIniFile::TIniFile(QString AFileName, qint64 AMaxBytes)
    : FFileName(std::move(AFileName)), FMaxBytes(AMaxBytes) {
  // Set here so that the limit holds before this object's first read or write; AFileName has been
  // moved from, hence the member.
  Platform().Profiles->LimitSize(FFileName, FMaxBytes);
}

bool TIniFile::OverSizeLimit() const {
  // A negative limit means none, and the service is not asked.
  return FMaxBytes >= 0 && Platform().Profiles->OverSizeLimit(FFileName);
}

QString TIniFile::OverSizeLimitMessage() const {
  return QCoreApplication::translate(
             "TIniFile", "设置文件 %1 大于 %2 字节, 不是本程序的设置文件。程序不读取也不改写它, "
                         "以默认设置运行; 请把它移走或改小, 然后重新启动程序。")
      .arg(FFileName)
      .arg(FMaxBytes);
}

bool TIniFile::CanOpen() const {
  return Platform().Profiles->CanOpen(FFileName);
}

QStringList TIniFile::ReadSections() const {
  return Platform().Profiles->SectionNames(FFileName);
}

QString TIniFile::ReadString(const QString& ASection, const QString& AKey,
                             const QString& ADefault) const {
  QString Value;
  if (!Platform().Profiles->ReadValue(FFileName, ASection, AKey, Value)) {
    return ADefault;
  }
  return Value;
}

// AValue is assigned only on success. The sign comes before the prefix, so "-$10" gives -16.
bool TIniFile::ParseInteger(const QString& AText, int& AValue) {
  const QString Text = AText.trimmed();
  if (Text.isEmpty()) {
    return false;
  }
  bool Negative = false;
  qsizetype Pos = 0;
  if (Text[0] == u'-' || Text[0] == u'+') {
    Negative = Text[0] == u'-';
    Pos = 1;
  }
  int Base = 10;
  if (Text.mid(Pos, 2).compare(QStringLiteral("0x"), Qt::CaseInsensitive) == 0) {
    Base = 16;
    Pos += 2;
  } else if (Text.mid(Pos, 1) == QStringLiteral("$")) {
    Base = 16;
    Pos += 1;
  }
  const QString Digits = Text.mid(Pos);
  if (Digits.isEmpty()) {
    return false;
  }
  bool Ok = false;
  const qulonglong Magnitude = Digits.toULongLong(&Ok, Base);
  // The sign was taken above; a second one, as in "-+5", is refused.
  if (!Ok || Digits[0] == u'+' || Digits[0] == u'-') {
    return false;
  }
  // Hexadecimal spells the 32-bit pattern (0xFFFFFFFF is -1); decimal must fit the range.
  if (Base == 16) {
    if (Magnitude > 0xFFFFFFFFull) {
      return false;
    }
    const auto Bits = static_cast<std::uint32_t>(Magnitude);
    const auto Value = static_cast<std::int32_t>(Bits);
    // Negating the unsigned pattern wraps without overflow: -0xFFFFFFFF gives 1.
    AValue = Negative ? static_cast<int>(0u - Bits) : Value;
    return true;
  }
  const long long Signed =
      Negative ? -static_cast<long long>(Magnitude) : static_cast<long long>(Magnitude);
  // The magnitude is tested too because a huge one wraps when made signed: 18446744073709551615
  // would become -1 and pass the range test. 2147483648 passes only with a minus.
  if (Magnitude > 0x80000000ull || Signed < std::numeric_limits<int>::min() ||
      Signed > std::numeric_limits<int>::max()) {
    return false;
  }
  AValue = static_cast<int>(Signed);
  return true;
}

// Either comma or point serves as decimal mark: "1,5" gives 1.5, but "1,234.5" has two marks and
// is refused.
bool TIniFile::ParseFloat(const QString& AText, long double& AValue) {
  QString Text = AText.trimmed();
  Text.replace(u',', u'.');
  if (Text.isEmpty()) {
    return false;
  }
  const QByteArray Bytes = Text.toLatin1();
  for (char C : Bytes) {
    // Keeps out the words and hexadecimal forms strtold would take, such as "inf" and "nan".
    if (!(C == '.' || C == '-' || C == '+' || C == 'e' || C == 'E' || (C >= '0' && C <= '9'))) {
      return false;
    }
  }
  char* End = nullptr;
  // strtold sets errno only on error, so an old ERANGE would otherwise refuse a good number.
  errno = 0;
  const long double Value = std::strtold(Bytes.constData(), &End);
  if (End != Bytes.constData() + Bytes.size() || errno == ERANGE) {
    return false;
  }
  AValue = Value;
  return true;
}

int TIniFile::ReadInteger(const QString& ASection, const QString& AKey, int ADefault) const {
  QString Text;
  int Value = 0;
  if (!Platform().Profiles->ReadValue(FFileName, ASection, AKey, Text) ||
      !ParseInteger(Text, Value)) {
    return ADefault;
  }
  return Value;
}

bool TIniFile::ReadBool(const QString& ASection, const QString& AKey, bool ADefault) const {
  // Any non-zero integer is true; a word such as "true" does not parse and gives ADefault.
  return ReadInteger(ASection, AKey, ADefault ? 1 : 0) != 0;
}

long double TIniFile::ReadFloat(const QString& ASection, const QString& AKey,
                                long double ADefault) const {
  QString Text;
  long double Value = 0;
  if (!Platform().Profiles->ReadValue(FFileName, ASection, AKey, Text) ||
      !ParseFloat(Text, Value)) {
    return ADefault;
  }
  return Value;
}

bool TIniFile::WriteString(const QString& ASection, const QString& AKey, const QString& AValue) {
  return Platform().Profiles->WriteValue(FFileName, ASection, AKey, AValue);
}

bool TIniFile::WriteInteger(const QString& ASection, const QString& AKey, int AValue) {
  return WriteString(ASection, AKey, QString::number(AValue));
}

bool TIniFile::WriteBool(const QString& ASection, const QString& AKey, bool AValue) {
  return WriteString(ASection, AKey, AValue ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::TUpdate::WriteString(const QString& ASection, const QString& AKey,
                                    const QString& AValue) {
  FWrites.push_back(TProfileWrite{ASection, AKey, AValue});
}

void TIniFile::TUpdate::WriteInteger(const QString& ASection, const QString& AKey, int AValue) {
  WriteString(ASection, AKey, QString::number(AValue));
}

void TIniFile::TUpdate::WriteBool(const QString& ASection, const QString& AKey, bool AValue) {
  WriteString(ASection, AKey, AValue ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::TUpdate::Commit() {
  // The gathered writes stay in FWrites, so a second Commit sends them again.
  return Platform().Profiles->WriteValues(FFile.FFileName, FWrites);
}

void TIniFile::RemoveLeftovers() {
  Platform().Profiles->RemoveLeftovers(FFileName);
}
