#include "HistorySchema.h"

// New steps go at the end: files already at a later version never run an earlier entry again, so a
// change to it would not reach them. The first step inserts version 0, and THistoryStore::Migrate
// raises it in the same transaction. The score column may be null, for stopped tests.
const std::vector<QStringList>& HistoryMigrations() {
  static const std::vector<QStringList> Migrations = {
      // 0 -> 1: the version and the two tables. Times are UTC in ISO 8601 with milliseconds
      // ("2026-03-02T09:00:00.000Z"), so text order is time order.
      {QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"),
       QStringLiteral("INSERT INTO schema_version (version) VALUES (0)"),
       QStringLiteral("CREATE TABLE eye_tests ("
                      " id INTEGER PRIMARY KEY,"
                      " started TEXT NOT NULL,"
                      " ended TEXT NOT NULL,"
                      " test_type INTEGER NOT NULL,"
                      " difficulty INTEGER NOT NULL,"
                      " inverted INTEGER NOT NULL,"
                      " right_count INTEGER NOT NULL,"
                      " wrong_count INTEGER NOT NULL,"
                      " score INTEGER,"
                      " outcome TEXT NOT NULL)"),
       QStringLiteral("CREATE TABLE visualizations ("
                      " id INTEGER PRIMARY KEY,"
                      " started TEXT NOT NULL,"
                      " ended TEXT NOT NULL,"
                      " script INTEGER NOT NULL,"
                      " start_reason TEXT NOT NULL,"
                      " end_reason TEXT NOT NULL,"
                      " played_seconds REAL NOT NULL,"
                      " paused_seconds REAL NOT NULL)")},
      // 1 -> 2: the window reads both tables in time order.
      {QStringLiteral("CREATE INDEX eye_tests_started ON eye_tests (started)"),
       QStringLiteral("CREATE INDEX visualizations_started ON visualizations (started)")},
  };
  return Migrations;
}

// Two steps give version 2; adding a third makes it 3 with no other edit.
int HistorySchemaVersion() {
  return int(HistoryMigrations().size());
}

const QStringList& EyeBreaksTable() {
  static const QStringList Statements = {
      QStringLiteral("CREATE TABLE IF NOT EXISTS eye_breaks ("
                     " id INTEGER PRIMARY KEY,"
                     " started TEXT NOT NULL,"
                     " ended TEXT NOT NULL,"
                     " planned_seconds INTEGER NOT NULL,"
                     " shown_seconds REAL NOT NULL,"
                     " end_reason TEXT NOT NULL)"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS eye_breaks_started ON eye_breaks (started)")};
  return Statements;
}

const QStringList& ReadIndexes() {
  static const QStringList Statements = {
      // The completed tests alone: the scores' plot reads no others. The outcome is in it too,
      // or SQLite would look up each row's in the table for the query's condition.
      QStringLiteral("CREATE INDEX IF NOT EXISTS eye_tests_completed ON eye_tests"
                     " (started, test_type, difficulty, score, outcome)"
                     " WHERE outcome = 'completed'"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS visualizations_ends ON visualizations"
                     " (started, end_reason)")};
  return Statements;
}
