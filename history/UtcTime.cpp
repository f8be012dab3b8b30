#include "UtcTime.h"

#include <QDateTime>

namespace {

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int AYear, int AMonth, int ADay) {
  const int Year = AYear - (AMonth <= 2 ? 1 : 0);
  const int Era = (Year >= 0 ? Year : Year - 399) / 400;
  const int YearOfEra = Year - Era * 400;
  const int DayOfYear = (153 * (AMonth + (AMonth > 2 ? -3 : 9)) + 2) / 5 + ADay - 1;
  const int DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
  return std::int64_t(Era) * 146097 + DayOfEra - 719468;
}

// The date of a day since 1970-01-01 in the proleptic Gregorian calendar.
void CivilFromDays(std::int64_t ADays, int& AYear, int& AMonth, int& ADay) {
  const std::int64_t Z = ADays + 719468;
  const std::int64_t Era = (Z >= 0 ? Z : Z - 146096) / 146097;
  const int DayOfEra = int(Z - Era * 146097);
  const int YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
  const int DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
  const int MonthIndex = (5 * DayOfYear + 2) / 153;
  ADay = DayOfYear - (153 * MonthIndex + 2) / 5 + 1;
  AMonth = MonthIndex < 10 ? MonthIndex + 3 : MonthIndex - 9;
  AYear = int(YearOfEra + Era * 400) + (AMonth <= 2 ? 1 : 0);
}

// AValue's last ACount digits at AAt.
void PutDigits(char16_t* AAt, int AValue, int ACount) {
  for (int I = ACount - 1; I >= 0; --I) {
    AAt[I] = char16_t(u'0' + AValue % 10);
    AValue /= 10;
  }
}

// The digits of AText from AFrom, ACount of them; -1 if any is not a digit.
int Digits(QStringView AText, int AFrom, int ACount) {
  int Value = 0;
  for (int I = AFrom; I < AFrom + ACount; ++I) {
    const char16_t C = AText[I].unicode();
    if (C < u'0' || C > u'9') {
      return -1;
    }
    Value = Value * 10 + (C - u'0');
  }
  return Value;
}

} // namespace

QString UtcText(std::int64_t AMs) {
  // Written without QDateTime, in the same form: the history window binds two a day it counts.
  constexpr std::int64_t DayMs = 86400000;
  const std::int64_t Days = (AMs >= 0 ? AMs : AMs - (DayMs - 1)) / DayMs;
  int Year = 0;
  int Month = 0;
  int Day = 0;
  CivilFromDays(Days, Year, Month, Day);
  if (Year < 0 || Year > 9999) {
    return QDateTime::fromMSecsSinceEpoch(AMs, Qt::UTC).toString(Qt::ISODateWithMs);
  }
  const int InDay = int(AMs - Days * DayMs);
  QString Text(QStringLiteral("0000-00-00T00:00:00.000Z"));
  char16_t* At = reinterpret_cast<char16_t*>(Text.data());
  PutDigits(At, Year, 4);
  PutDigits(At + 5, Month, 2);
  PutDigits(At + 8, Day, 2);
  PutDigits(At + 11, InDay / 3600000, 2);
  PutDigits(At + 14, InDay / 60000 % 60, 2);
  PutDigits(At + 17, InDay / 1000 % 60, 2);
  PutDigits(At + 20, InDay % 1000, 3);
  return Text;
}

std::optional<std::int64_t> UtcMs(QStringView AText) {
  // The form this program writes, read without QDateTime: the history window reads every row.
  if (AText.size() == 24 && AText[4] == u'-' && AText[7] == u'-' && AText[10] == u'T' &&
      AText[13] == u':' && AText[16] == u':' && AText[19] == u'.' && AText[23] == u'Z') {
    const int Year = Digits(AText, 0, 4);
    const int Month = Digits(AText, 5, 2);
    const int Day = Digits(AText, 8, 2);
    const int Hour = Digits(AText, 11, 2);
    const int Minute = Digits(AText, 14, 2);
    const int Second = Digits(AText, 17, 2);
    const int Milli = Digits(AText, 20, 3);
    if (Year >= 0 && Month >= 1 && Month <= 12 && Day >= 1 && Day <= 31 && Hour >= 0 && Hour < 24 &&
        Minute >= 0 && Minute < 60 && Second >= 0 && Second < 60 && Milli >= 0) {
      return ((DaysFromCivil(Year, Month, Day) * 24 + Hour) * 60 + Minute) * 60000 +
             std::int64_t(Second) * 1000 + Milli;
    }
  }
  const QDateTime Time = QDateTime::fromString(AText.toString(), Qt::ISODateWithMs);
  if (!Time.isValid()) {
    return std::nullopt;
  }
  return Time.toMSecsSinceEpoch();
}
