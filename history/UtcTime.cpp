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
  return QDateTime::fromMSecsSinceEpoch(AMs, Qt::UTC).toString(Qt::ISODateWithMs);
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
