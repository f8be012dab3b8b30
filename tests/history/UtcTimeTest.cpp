// The history file's time texts: written as QDateTime writes UTC in ISO 8601 with milliseconds,
// and read back to the same millisecond, across the days and years where a hand-made calendar
// goes wrong first (before 1970, leap days, century years, the last millisecond of a day).
#include "history/UtcTime.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

TEST(UtcTime, WrittenAsQtWritesItAndReadBack) {
  const auto At = [](int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond,
                     int AMilli) {
    return QDateTime(QDate(AYear, AMonth, ADay), QTime(AHour, AMinute, ASecond, AMilli), Qt::UTC)
        .toMSecsSinceEpoch();
  };
  const std::int64_t Cases[] = {
      0,
      -1,
      1,
      At(1969, 12, 31, 23, 59, 59, 999),
      At(1900, 3, 1, 0, 0, 0, 0),
      At(2000, 2, 29, 12, 30, 45, 7),
      At(2024, 2, 29, 23, 59, 59, 999),
      At(2026, 3, 29, 1, 0, 0, 0),
      At(2100, 2, 28, 0, 0, 0, 1),
      At(2100, 3, 1, 0, 0, 0, 0),
      At(1, 1, 1, 0, 0, 0, 0),
      At(9999, 12, 31, 23, 59, 59, 999),
      At(1600, 2, 29, 6, 0, 0, 500),
  };
  for (const std::int64_t Ms : Cases) {
    const QString Expected =
        QDateTime::fromMSecsSinceEpoch(Ms, Qt::UTC).toString(Qt::ISODateWithMs);
    EXPECT_EQ(UtcText(Ms), Expected) << Ms;
    EXPECT_EQ(UtcMs(UtcText(Ms)), Ms) << Expected.toStdString();
  }
  // Every day of four years around a leap year, at a time of day that moves.
  for (std::int64_t Day = -800; Day < 800; ++Day) {
    const std::int64_t Ms = At(2023, 1, 1, 0, 0, 0, 0) + Day * 86400000 + Day * 37;
    ASSERT_EQ(UtcText(Ms), QDateTime::fromMSecsSinceEpoch(Ms, Qt::UTC).toString(Qt::ISODateWithMs));
  }
}

} // namespace
