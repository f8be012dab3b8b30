#pragma once
// A history file of ARows rows for the benches, half eye tests and half visualizations, spread
// evenly over the year back from ANowMs: the program's own store makes the file and its schema,
// then SQLite itself adds the rows in one transaction (a row at a time would take minutes).
#include "history/THistoryStore.h"

#include <QFile>
#include <QString>
#include <cstdint>
#include <sqlite3.h>

inline bool FillHistory(const QString& AFile, std::int64_t ARows, std::int64_t ANowMs) {
  {
    THistoryStore Store(AFile);
    if (!Store.Open().Opened) {
      return false;
    }
  }
  const std::int64_t PerTable = ARows / 2;
  if (PerTable == 0) {
    return true;
  }
  sqlite3* Db = nullptr;
  if (sqlite3_open(QFile::encodeName(AFile).constData(), &Db) != SQLITE_OK) {
    sqlite3_close(Db);
    return false;
  }
  const std::int64_t StepMs = 365LL * 86400000 / PerTable;
  // n counts back from now; the texts are the program's own UTC form.
  const QByteArray Sql =
      QStringLiteral("BEGIN;"
                     "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n"
                     " WHERE i + 1 < %1),"
                     " t(i, ms) AS (SELECT i, %2 - i * %3 FROM n)"
                     " INSERT INTO eye_tests (started, ended, test_type, difficulty,"
                     " inverted, right_count, wrong_count, score, outcome)"
                     " SELECT strftime('%Y-%m-%dT%H:%M:%fZ', ms / 1000.0, 'unixepoch'),"
                     " strftime('%Y-%m-%dT%H:%M:%fZ', ms / 1000.0 + 90, 'unixepoch'),"
                     " i % 3, i % 21, i % 2, 20, i % 9,"
                     " CASE WHEN i % 6 THEN 100 - 5 * (i % 9) END,"
                     " CASE WHEN i % 6 THEN 'completed' ELSE 'stopped' END FROM t;"
                     "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n"
                     " WHERE i + 1 < %1),"
                     " t(i, ms) AS (SELECT i, %2 - i * %3 + 60000 FROM n)"
                     " INSERT INTO visualizations (started, ended, script, start_reason,"
                     " end_reason, played_seconds, paused_seconds)"
                     " SELECT strftime('%Y-%m-%dT%H:%M:%fZ', ms / 1000.0, 'unixepoch'),"
                     " strftime('%Y-%m-%dT%H:%M:%fZ', ms / 1000.0 + 80, 'unixepoch'),"
                     " i % 5 + 1, 'interval', CASE WHEN i % 4 THEN 'finished' ELSE"
                     " 'stop' END, 80, 0 FROM t;"
                     "COMMIT;")
          .arg(PerTable)
          .arg(ANowMs)
          .arg(StepMs)
          .toUtf8();
  const bool Ok = sqlite3_exec(Db, Sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(Db);
  return Ok;
}
