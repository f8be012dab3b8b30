// The history file itself: the CSV it exports, an older file brought up to date, and files that
// cannot be used or reached.
#include "history/HistoryCsv.h"
#include "history/HistorySchema.h"
#include "history/THistoryRecorder.h"
#include "history/THistoryStore.h"
#include "platform/fake/TFakePlatform.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Checks the history store, its CSV export and the recorder that wraps the store, on real SQLite
// files in a temporary folder. Small builders make records with times counted from this moment,
// and raw SQL connections or overwritten bytes prepare files the store did not write itself. The
// store reports failures through its return values, while the recorder turns them into dialogs,
// which the fake platform collects for the tests to count. Stores, recorders and raw connections
// are often closed by a block's end before the file is read as bytes or opened anew.
constexpr std::int64_t Mar2At9 = 1772442000000; // 2026-03-02T09:00:00Z

// A file that cannot be opened reads as empty, just like an empty one. A folder at the path gives
// an empty array too, which is why the folder case further down compares a file inside it instead.
QByteArray ReadAll(const QString& APath) {
  QFile File(APath);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// The assertions need a function that returns void, and a failure leaves this helper alone: the
// test that called it goes on, with the failure recorded.
void WriteAll(const QString& APath, const QByteArray& ABytes) {
  QFile File(APath);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(File.write(ABytes), ABytes.size());
}

// Runs statements on AFile through a connection of its own, as another program would.
void RunSql(const QString& AFile, const QStringList& AStatements) {
  {
    // The connection has a name of its own, so it does not replace Qt's default one. The block
    // ends the lives of Query and Db before the name is removed; Qt warns of a connection still in
    // use if a handle outlives it.
    QSqlDatabase Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
    Db.setDatabaseName(AFile);
    ASSERT_TRUE(Db.open());
    QSqlQuery Query(Db);
    for (const QString& Statement : AStatements) {
      ASSERT_TRUE(Query.exec(Statement))
          << Statement.toStdString() << ": " << Query.lastError().text().toStdString();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}

// Each test lasts 95.5 s. The score follows from the counts: 20 right and 4 wrong give 16 * 100 /
// 20 = 80, and 20 right and 30 wrong give -50. A test that is not completed carries 0, which the
// CSV shows as an empty field.
TEyeTestRecord EyeTest(std::int64_t AStarted, int AType, int ADifficulty, bool AInverted,
                       int ARight, int AWrong, bool ACompleted) {
  TEyeTestRecord Record;
  Record.StartedMs = AStarted;
  Record.EndedMs = AStarted + 95500;
  Record.TestType = AType;
  Record.Difficulty = ADifficulty;
  Record.Inverted = AInverted;
  Record.Right = ARight;
  Record.Wrong = AWrong;
  Record.Completed = ACompleted;
  Record.Score = ACompleted ? (ARight - AWrong) * 100 / 20 : 0;
  return Record;
}

TVisualizationRecord Visualization(std::int64_t AStarted, int AScript, TVisualizationStart AStart,
                                   TVisualizationEnd AEnd, double APlayed, double APaused) {
  TVisualizationRecord Record;
  Record.StartedMs = AStarted;
  Record.EndedMs = AStarted + std::int64_t((APlayed + APaused) * 1000);
  Record.Script = AScript;
  Record.Start = AStart;
  Record.End = AEnd;
  Record.PlayedSeconds = APlayed;
  Record.PausedSeconds = APaused;
  return Record;
}

class HistoryStore : public ::testing::Test {
protected:
  TFakePlatform Fake;
  QTemporaryDir Dir;
  // Built from Dir, so it has to be declared after it: members are initialized in the order of
  // their declaration.
  QString File = Dir.filePath(QStringLiteral("history.sqlite"));
};

// The rows are written by one store and exported by another, opened after the first is closed, so
// the CSV shows what reached the disk. The records cover the three test types and each start
// reason, a difficulty of -1, which becomes an empty field, and a negative score.
TEST_F(HistoryStore, TheCsvHoldsBothTablesInTimeOrderAsUtf8WithABom) {
  {
    THistoryStore Store(File);
    ASSERT_TRUE(Store.Open().Opened);
    // Added out of time order: the file gives them back by their start.
    ASSERT_TRUE(Store.Add(EyeTest(Mar2At9 + 3600000, 2, -1, false, 3, 1, false)));
    ASSERT_TRUE(Store.Add(EyeTest(Mar2At9, 1, 10, true, 20, 4, true)));
    ASSERT_TRUE(Store.Add(Visualization(Mar2At9 + 30000, 3, TVisualizationStart::Interval,
                                        TVisualizationEnd::Finished, 62.25, 0)));
    // Starts at the same millisecond as the stopped eye test above. The expected text has the eye
    // test first, so the order of equal starts is fixed as well.
    ASSERT_TRUE(Store.Add(Visualization(Mar2At9 + 3600000, 5, TVisualizationStart::Menu,
                                        TVisualizationEnd::Escape, 12.5, 3.125)));
    ASSERT_TRUE(Store.Add(EyeTest(Mar2At9 + 7200000, 0, 0, false, 20, 30, true)));
    ASSERT_TRUE(Store.Add(Visualization(Mar2At9 + 7300000, 1, TVisualizationStart::IdleWait,
                                        TVisualizationEnd::Quit, 0.001, 0)));
    ASSERT_TRUE(Store.Add(Visualization(Mar2At9 + 7400000, 2, TVisualizationStart::Manual,
                                        TVisualizationEnd::Stop, 40, 0)));
  }
  THistoryStore Store(File);
  ASSERT_TRUE(Store.Open().Opened);
  const QString Csv = Dir.filePath(QStringLiteral("out.csv"));
  QString Error;
  ASSERT_TRUE(ExportHistoryCsv(Store, Csv, Error)) << Error.toStdString();
  // Compared byte for byte, with the BOM and the CRLF line ends. Both kinds share 15 columns: an
  // eye test leaves the last five empty, and a visualization leaves the seven from test_type to
  // outcome empty. Difficulty is written as a percentage, so 10 becomes 50.
  EXPECT_EQ(ReadAll(Csv),
            QByteArray("\xEF\xBB\xBF"
                       "kind,started,ended,test_type,difficulty,inverted,right,wrong,score,"
                       "outcome,script,start,end,played_seconds,paused_seconds\r\n"
                       "eye_test,2026-03-02T09:00:00.000Z,2026-03-02T09:01:35.500Z,lines,50,1,20,"
                       "4,80,completed,,,,,\r\n"
                       "visualization,2026-03-02T09:00:30.000Z,2026-03-02T09:01:32.250Z,,,,,,,,3,"
                       "interval,finished,62.250,0.000\r\n"
                       "eye_test,2026-03-02T10:00:00.000Z,2026-03-02T10:01:35.500Z,symbols,,0,3,1,"
                       ",stopped,,,,,\r\n"
                       "visualization,2026-03-02T10:00:00.000Z,2026-03-02T10:00:15.625Z,,,,,,,,5,"
                       "menu,escape,12.500,3.125\r\n"
                       "eye_test,2026-03-02T11:00:00.000Z,2026-03-02T11:01:35.500Z,color,0,0,20,30,"
                       "-50,completed,,,,,\r\n"
                       "visualization,2026-03-02T11:01:40.000Z,2026-03-02T11:01:40.001Z,,,,,,,,1,"
                       "idle,quit,0.001,0.000\r\n"
                       "visualization,2026-03-02T11:03:20.000Z,2026-03-02T11:04:00.000Z,,,,,,,,2,"
                       "manual,stop,40.000,0.000\r\n"));

  // An empty history still gives the header, and a folder that cannot take the file is told.
  ASSERT_TRUE(Store.Clear());
  ASSERT_TRUE(ExportHistoryCsv(Store, Csv, Error));
  EXPECT_EQ(ReadAll(Csv), QByteArray("\xEF\xBB\xBF"
                                     "kind,started,ended,test_type,difficulty,inverted,right,"
                                     "wrong,score,outcome,script,start,end,played_seconds,"
                                     "paused_seconds\r\n"));
  // The folder "none" does not exist and the export does not make it: it returns false and puts
  // the reason into Error.
  EXPECT_FALSE(ExportHistoryCsv(Store, Dir.filePath(QStringLiteral("none/out.csv")), Error));
  EXPECT_FALSE(Error.isEmpty());
}

// No field of today's history can hold a comma, a quote or a line end; the line writer quotes
// them all the same, as a spreadsheet program reads them back.
TEyeBreakRecord EyeBreak(std::int64_t AStarted, double AShown, TEyeBreakEnd AEnd) {
  TEyeBreakRecord Record;
  Record.StartedMs = AStarted;
  // The end follows from the time shown, not the time planned: a break of 3.25 s ends 3250 ms
  // after its start, though 20 s were planned.
  Record.EndedMs = AStarted + std::int64_t(AShown * 1000);
  Record.PlannedSeconds = 20;
  Record.ShownSeconds = AShown;
  Record.End = AEnd;
  return Record;
}

// Eye breaks get a table of their own with their first row. It does not raise the file's version,
// so the program before this one, which knows neither the table nor its rows, still opens it.
TEST_F(HistoryStore, EyeBreaksMakeTheirTableWithTheFirstRowAndLeaveTheVersion) {
  THistoryStore Store(File);
  ASSERT_TRUE(Store.Open().Opened);
  ASSERT_TRUE(Store.Add(EyeTest(Mar2At9, 0, 2, false, 20, 0, true)));
  std::vector<TEyeBreakRecord> Breaks;
  // A missing table is no error here: the read succeeds and gives no rows, so a file written
  // before there were eye breaks stays readable.
  EXPECT_TRUE(Store.EyeBreaks(Breaks)) << "a file without eye breaks";
  EXPECT_TRUE(Breaks.empty());

  ASSERT_TRUE(Store.Add(EyeBreak(Mar2At9 + 600000, 20, TEyeBreakEnd::Finished)));
  ASSERT_TRUE(Store.Add(EyeBreak(Mar2At9 + 1800000, 3.25, TEyeBreakEnd::Click)));
  ASSERT_TRUE(Store.EyeBreaks(Breaks));
  ASSERT_EQ(Breaks.size(), 2u);
  EXPECT_EQ(Breaks[0].StartedMs, Mar2At9 + 600000);
  // 20 s shown are 20000 ms on top of the start at 600000.
  EXPECT_EQ(Breaks[0].EndedMs, Mar2At9 + 620000);
  EXPECT_EQ(Breaks[0].PlannedSeconds, 20);
  EXPECT_EQ(Breaks[0].End, TEyeBreakEnd::Finished);
  EXPECT_DOUBLE_EQ(Breaks[1].ShownSeconds, 3.25);
  EXPECT_EQ(Breaks[1].End, TEyeBreakEnd::Click);

  // Opened again, as the program's next start does: the rows are there, the version is the one
  // the program before wrote, and the eye tests read as before.
  THistoryStore Again(File);
  ASSERT_TRUE(Again.Open().Opened);
  ASSERT_TRUE(Again.EyeBreaks(Breaks));
  EXPECT_EQ(Breaks.size(), 2u);
  EXPECT_EQ(Again.EyeTestCount(), 1);
  {
    QSqlDatabase Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
    Db.setDatabaseName(File);
    ASSERT_TRUE(Db.open());
    QSqlQuery Query(Db);
    // exec leaves the query before its first row, so next() is needed before value() can be read.
    ASSERT_TRUE(Query.exec(QStringLiteral("SELECT version FROM schema_version")) && Query.next());
    EXPECT_EQ(Query.value(0).toInt(), HistorySchemaVersion());
  }
  QSqlDatabase::removeDatabase(QStringLiteral("look"));

  // Emptied with the rest, and made again by the next break.
  ASSERT_TRUE(Again.Clear());
  ASSERT_TRUE(Again.EyeBreaks(Breaks));
  EXPECT_TRUE(Breaks.empty());
  // The same store object goes on after Clear(), so adding has to cope with a table that was there
  // earlier in its life and may be gone.
  ASSERT_TRUE(Again.Add(EyeBreak(Mar2At9, 20, TEyeBreakEnd::Quit)));
  ASSERT_TRUE(Again.EyeBreaks(Breaks));
  ASSERT_EQ(Breaks.size(), 1u);
  EXPECT_EQ(Breaks[0].End, TEyeBreakEnd::Quit);
}

// Calls the formatter on vectors directly, with no file. Two pairs share a start: at T the eye
// test comes before the break, and at T + 1000 the visualization comes before the break.
TEST(HistoryCsv, EyeBreaksTakeTheirPlaceInTimeOrderAndSayHowTheyEnded) {
  const std::int64_t T = Mar2At9;
  const QByteArray Csv = HistoryCsv({EyeTest(T, 0, 0, false, 20, 0, true)},
                                    {Visualization(T + 1000, 2, TVisualizationStart::Interval,
                                                   TVisualizationEnd::Finished, 60, 0)},
                                    {EyeBreak(T, 20, TEyeBreakEnd::Finished),
                                     EyeBreak(T + 500, 4.5, TEyeBreakEnd::Escape),
                                     EyeBreak(T + 1000, 1, TEyeBreakEnd::Quit)});
  const QList<QByteArray> Lines = Csv.split('\n');
  // A header and five rows make six lines; the split adds an empty seventh piece after the last
  // line feed. Each piece before it keeps its carriage return, which the expected texts below
  // therefore include.
  ASSERT_EQ(Lines.size(), 7);
  EXPECT_TRUE(Lines[1].startsWith("eye_test,")) << "of rows that start together, the test first";
  // A break uses the visualization's columns: how it ended goes under end and the time shown under
  // played_seconds. The nine columns before end stay empty, as does paused_seconds, and the
  // planned time is not exported.
  EXPECT_EQ(Lines[2], "eye_break,2026-03-02T09:00:00.000Z,2026-03-02T09:00:20.000Z,,,,,,,,,,"
                      "finished,20.000,\r");
  EXPECT_EQ(Lines[3], "eye_break,2026-03-02T09:00:00.500Z,2026-03-02T09:00:05.000Z,,,,,,,,,,"
                      "escape,4.500,\r");
  EXPECT_TRUE(Lines[4].startsWith("visualization,")) << Lines[4].toStdString();
  EXPECT_TRUE(Lines[5].endsWith(",quit,1.000,\r")) << Lines[5].toStdString();
}

TEST(HistoryCsv, FieldsWithCommasQuotesOrLineEndsAreQuotedAndTheirQuotesDoubled) {
  // A comma, a quote, a line feed or a carriage return puts the field in quotes; a space, at the
  // edges too, does not. A quote inside is doubled, so a field that is one quote becomes four. A
  // list with no fields still gives a line end.
  const struct {
    QStringList Fields;
    QByteArray Line;
  } Cases[] = {
      {{"plain", "", "two words", " spaced "}, "plain,,two words, spaced \r\n"},
      {{"a,b", "c"}, "\"a,b\",c\r\n"},
      {{"say \"hi\""}, "\"say \"\"hi\"\"\"\r\n"},
      {{"\""}, "\"\"\"\"\r\n"},
      {{"line\nend", "cr\rhere", "both\r\n"}, "\"line\nend\",\"cr\rhere\",\"both\r\n\"\r\n"},
      {{",", "x"}, "\",\",x\r\n"},
      {{"中文,文字"}, "\"\xE4\xB8\xAD\xE6\x96\x87,\xE6\x96\x87\xE5\xAD\x97\"\r\n"},
      {{}, "\r\n"},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(CsvLine(Case.Fields), Case.Line) << ::testing::PrintToString(Case.Fields);
  }
}

// The first version's tables, as that version made them.
const QStringList VersionOne = {
    QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"),
    QStringLiteral("INSERT INTO schema_version (version) VALUES (1)"),
    QStringLiteral("CREATE TABLE eye_tests (id INTEGER PRIMARY KEY, started TEXT NOT NULL,"
                   " ended TEXT NOT NULL, test_type INTEGER NOT NULL, difficulty INTEGER NOT NULL,"
                   " inverted INTEGER NOT NULL, right_count INTEGER NOT NULL,"
                   " wrong_count INTEGER NOT NULL, score INTEGER, outcome TEXT NOT NULL)"),
    QStringLiteral("CREATE TABLE visualizations (id INTEGER PRIMARY KEY, started TEXT NOT NULL,"
                   " ended TEXT NOT NULL, script INTEGER NOT NULL, start_reason TEXT NOT NULL,"
                   " end_reason TEXT NOT NULL, played_seconds REAL NOT NULL,"
                   " paused_seconds REAL NOT NULL)"),
    QStringLiteral("INSERT INTO eye_tests VALUES (7, '2025-11-30T22:15:00.000Z',"
                   " '2025-11-30T22:16:40.000Z', 2, 4, 1, 20, 2, 90, 'completed')"),
    QStringLiteral("INSERT INTO visualizations VALUES (3, '2025-12-01T08:00:00.000Z',"
                   " '2025-12-01T08:01:00.000Z', 4, 'idle', 'stop', 55.5, 4.5)"),
};

// Starts from a file made by hand with version 1 and one row in each table. Opening must upgrade
// it in place: MovedAsideTo stays empty, the old rows read back with their fields, and the
// upgraded tables take a new row.
TEST_F(HistoryStore, AFileOfTheFirstVersionIsBroughtUpToDateWithItsRowsKept) {
  RunSql(File, VersionOne);
  THistoryStore Store(File);
  const THistoryStore::TOpenResult Result = Store.Open();
  ASSERT_TRUE(Result.Opened) << Result.Problem.toStdString();
  EXPECT_TRUE(Result.MovedAsideTo.isEmpty());

  std::vector<TEyeTestRecord> Tests;
  ASSERT_TRUE(Store.EyeTests(Tests));
  ASSERT_EQ(Tests.size(), 1u);
  // The file keeps times as UTC text and the records hold milliseconds since 1970: this is
  // 2025-11-30T22:15:00Z.
  EXPECT_EQ(Tests[0].StartedMs, 1764540900000);
  EXPECT_EQ(Tests[0].TestType, 2);
  EXPECT_EQ(Tests[0].Difficulty, 4);
  EXPECT_TRUE(Tests[0].Inverted);
  EXPECT_TRUE(Tests[0].Completed);
  EXPECT_EQ(Tests[0].Score, 90);
  std::vector<TVisualizationRecord> Shows;
  ASSERT_TRUE(Store.Visualizations(Shows));
  ASSERT_EQ(Shows.size(), 1u);
  // The reasons are stored as words, so 'idle' and 'stop' have to map back to their enum values.
  EXPECT_EQ(Shows[0].Start, TVisualizationStart::IdleWait);
  EXPECT_EQ(Shows[0].End, TVisualizationEnd::Stop);
  EXPECT_DOUBLE_EQ(Shows[0].PausedSeconds, 4.5);
  ASSERT_TRUE(Store.Add(EyeTest(Mar2At9, 0, 0, false, 20, 0, true)));

  // The version and what the migrations added are in the file; its journal is the WAL.
  RunSql(File, {QStringLiteral("CREATE TABLE seen AS SELECT version,"
                               " (SELECT count(*) FROM sqlite_master WHERE type = 'index'"
                               " AND name LIKE '%_started') AS indexes FROM schema_version")});
  QSqlDatabase Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
  {
    Db.setDatabaseName(File);
    ASSERT_TRUE(Db.open());
    QSqlQuery Query(Db);
    ASSERT_TRUE(Query.exec(QStringLiteral("SELECT version, indexes FROM seen")) && Query.next());
    EXPECT_EQ(Query.value(0).toInt(), HistorySchemaVersion());
    EXPECT_EQ(Query.value(1).toInt(), 2);
    // SQLite keeps the WAL mode in the database file, so this separate connection sees the mode
    // the store has set.
    ASSERT_TRUE(Query.exec(QStringLiteral("PRAGMA journal_mode")) && Query.next());
    EXPECT_EQ(Query.value(0).toString(), QStringLiteral("wal"));
  }
  // Db is declared outside the block and would still hold the connection; assigning an empty
  // handle lets go of it before the name is removed.
  Db = QSqlDatabase();
  QSqlDatabase::removeDatabase(QStringLiteral("look"));
}

// A file the program before the window's indexes wrote, the version it knows and no more: a small
// one gets them when it opens, a large one from a thread of its own once the window reads it; the
// version stays, so that program still opens the file, and the days read the same either way.
TEST_F(HistoryStore, TheWindowsIndexesComeWithoutAnewVersionAndReadTheSameDays) {
  // Counts how many of the two indexes exist, and checks on each call that the version has not
  // moved. It looks through a connection of its own, so it sees what is in the file and not what
  // the store remembers.
  const auto Indexes = [this] {
    int Count = -1;
    {
      QSqlDatabase Db =
          QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
      Db.setDatabaseName(File);
      EXPECT_TRUE(Db.open());
      QSqlQuery Query(Db);
      EXPECT_TRUE(Query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type ="
                                            " 'index' AND name IN ('eye_tests_completed',"
                                            " 'visualizations_ends')")) &&
                  Query.next());
      Count = Query.value(0).toInt();
      EXPECT_TRUE(Query.exec(QStringLiteral("SELECT version FROM schema_version")) && Query.next());
      EXPECT_EQ(Query.value(0).toInt(), HistorySchemaVersion());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
    return Count;
  };
  // Dropping both indexes turns a current file back into one written before they were added, since
  // nothing else in it differs.
  const QStringList AsBefore = {QStringLiteral("DROP INDEX eye_tests_completed"),
                                QStringLiteral("DROP INDEX visualizations_ends")};
  {
    THistoryStore Store(File);
    ASSERT_TRUE(Store.Open().Opened);
  }
  EXPECT_EQ(Indexes(), 2) << "a new file";
  RunSql(File, AsBefore);
  {
    THistoryStore Store(File);
    ASSERT_TRUE(Store.Open().Opened);
  }
  EXPECT_EQ(Indexes(), 2) << "a small file";

  // 60 000 tests over 100 days, every sixth stopped, and as many visualizations: several MB.
  RunSql(File, AsBefore + QStringList{QStringLiteral(
                              "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n"
                              " WHERE i + 1 < 60000), t(i, s) AS (SELECT i,"
                              " strftime('%Y-%m-%dT%H:%M:%fZ', 1772442000 - i * 144.0,"
                              " 'unixepoch') FROM n)"
                              " INSERT INTO eye_tests (started, ended, test_type, difficulty,"
                              " inverted, right_count, wrong_count, score, outcome)"
                              " SELECT s, s, i % 3, i % 21, 0, 20, i % 9, 100 - 5 * (i % 9),"
                              " CASE WHEN i % 6 THEN 'completed' ELSE 'stopped' END FROM t")});
  // Reads the scores day by day over 102 bounds, which enclose 101 days: from 100 days before the
  // base time to one day after it. The inserted tests lie 144 s apart, 600 to a day, so 60000 of
  // them fill 100 days and all fall inside.
  const auto Read = [](THistoryStore& AStore, std::vector<THistoryStore::TScoreDay>& ADays,
                       std::vector<THistoryStore::TScore>& AScores) {
    std::vector<std::int64_t> Bounds;
    for (int Day = 0; Day <= 101; ++Day) {
      Bounds.push_back(Mar2At9 - 100LL * 86400000 + Day * 86400000LL);
    }
    // Each call reads a portion and returns the day to go on from. A negative value ends the loop
    // too, and the size checks further down would then show the missing scores.
    for (int Day = 0; Day >= 0 && Day < 101;) {
      Day = AStore.ScoresByDay(Bounds, Day, 1000, ADays, AScores);
    }
  };
  THistoryStore Store(File);
  ASSERT_TRUE(Store.Open().Opened);
  // Opening a large file must leave the indexes out, so the first read below runs without them and
  // gives the result to compare with.
  EXPECT_EQ(Indexes(), 0) << "a large file, before the window";
  std::vector<THistoryStore::TScoreDay> Before;
  std::vector<THistoryStore::TScore> ScoresBefore;
  Read(Store, Before, ScoresBefore);
  Store.MakeReadIndexes();
  // A row added meanwhile waits for the indexes and is stored (after the days read).
  ASSERT_TRUE(Store.Add(EyeTest(Mar2At9 + 2 * 86400000, 0, 0, false, 20, 0, true)));
  // The indexes are made on another thread, so counting them before it is done could find fewer
  // than two.
  while (Store.MakingIndexes()) {
    QThread::yieldCurrentThread();
  }
  EXPECT_EQ(Indexes(), 2) << "a large file, once the window has read it";
  std::vector<THistoryStore::TScoreDay> After;
  std::vector<THistoryStore::TScore> ScoresAfter;
  Read(Store, After, ScoresAfter);
  // Every sixth test was stopped and has no place among the scores: 60000 - 10000 = 50000.
  ASSERT_EQ(ScoresBefore.size(), 50000u);
  ASSERT_EQ(ScoresAfter.size(), ScoresBefore.size());
  // Compared position by position, so the order has to be the same with the indexes as without.
  // The assertions stop at the first difference instead of reporting thousands.
  for (std::size_t I = 0; I < ScoresBefore.size(); ++I) {
    ASSERT_EQ(ScoresAfter[I].Day, ScoresBefore[I].Day) << I;
    ASSERT_EQ(ScoresAfter[I].Type, ScoresBefore[I].Type) << I;
    ASSERT_EQ(ScoresAfter[I].Difficulty, ScoresBefore[I].Difficulty) << I;
    ASSERT_EQ(ScoresAfter[I].Score, ScoresBefore[I].Score) << I;
  }
  ASSERT_EQ(After.size(), Before.size());
  int Tests = 0;
  for (std::size_t I = 0; I < Before.size(); ++I) {
    EXPECT_EQ(After[I].Day, Before[I].Day);
    EXPECT_EQ(After[I].Type, Before[I].Type);
    EXPECT_EQ(After[I].Count, Before[I].Count);
    EXPECT_DOUBLE_EQ(After[I].MeanScore, Before[I].MeanScore);
    EXPECT_EQ(After[I].LowestDifficulty, Before[I].LowestDifficulty);
    EXPECT_EQ(After[I].HighestDifficulty, Before[I].HighestDifficulty);
    Tests += Before[I].Count;
  }
  EXPECT_EQ(Tests, 50000);
  // Counts stopped tests as well: the 60000 inserted and the one added while the indexes were
  // made.
  EXPECT_EQ(Store.EyeTestCount(), 60001);
}

struct TUnusableCase {
  const char* Name;
  std::function<void(const QString&)> Make; // makes the unusable file at the path
  bool IsFolder;
};

// A damaged file: a good one whose table pages are overwritten.
void MakeCorrupt(const QString& AFile) {
  // One transaction holds all 200 rows. With 300 characters each they come to about 60000 bytes,
  // enough to spread over more than the five pages asserted below.
  QStringList Statements = {QStringLiteral("BEGIN"), QStringLiteral("CREATE TABLE t (x TEXT)")};
  for (int I = 0; I < 200; ++I) {
    Statements << QStringLiteral("INSERT INTO t VALUES ('%1')").arg(QString(300, QLatin1Char('x')));
  }
  Statements << QStringLiteral("COMMIT");
  RunSql(AFile, Statements);
  QByteArray Bytes = ReadAll(AFile);
  ASSERT_GT(Bytes.size(), 5 * 4096);
  // Overwrites the second and third page of 4096 bytes. The first, with the SQLite header and the
  // schema, stays whole, so the file still looks like a database at its start.
  for (int I = 4096; I < 3 * 4096; ++I) {
    Bytes[I] = char(I * 7);
  }
  WriteAll(AFile, Bytes);
}

// A history of this program with a few hundred rows in each table, its log played into it.
void MakeHistory(const QString& AFile) {
  // The store is closed when this function returns, and the callers rely on that: they read and
  // change the file's bytes directly, which must by then hold the rows.
  THistoryStore Store(AFile);
  ASSERT_TRUE(Store.Open().Opened);
  for (int I = 0; I < 400; ++I) {
    ASSERT_TRUE(Store.Add(EyeTest(Mar2At9 + I * 60000, I % 3, 0, false, 20, I % 5, true)));
    ASSERT_TRUE(Store.Add(Visualization(Mar2At9 + I * 60000, 1, TVisualizationStart::Interval,
                                        TVisualizationEnd::Finished, 30, 0)));
  }
}

// A history whose second half is gone, as a copy cut short leaves it.
void MakeCut(const QString& AFile) {
  MakeHistory(AFile);
  const QByteArray Bytes = ReadAll(AFile);
  ASSERT_GT(Bytes.size(), 8 * 4096);
  // Dividing and multiplying by 4096 rounds the half down to whole pages: 100000 bytes would be
  // cut to 49152, which is 12 pages. The header stays, but the file is shorter than it says.
  WriteAll(AFile, Bytes.left(Bytes.size() / 2 / 4096 * 4096));
}

// A history whose rows are overwritten: its header, schema, version and the root pages of the
// tables and of the indexes on their start (the first six) are whole.
void MakeDamagedInside(const QString& AFile) {
  MakeHistory(AFile);
  QByteArray Bytes = ReadAll(AFile);
  ASSERT_GT(Bytes.size(), 16 * 4096);
  // Starts at the seventh page and runs to the end. The size asserted above makes sure that more
  // than ten pages of rows are hit.
  for (int I = 6 * 4096; I < Bytes.size(); ++I) {
    Bytes[I] = char(I * 7);
  }
  WriteAll(AFile, Bytes);
}

// Each case puts something unusable at the file's path and then runs the recorder as a start of
// the program would. What was there must survive unchanged under another name, a new file must
// take a row, and a single message must name both paths.
TEST_F(HistoryStore, AnUnusableFileIsRenamedAsideAndANewOneStarted) {
  const TUnusableCase Cases[] = {
      {"not SQLite", [](const QString& F) { WriteAll(F, "[Options]\r\nAutomation=1\r\n"); }, false},
      {"a damaged database", MakeCorrupt, false},
      {"a history cut short", MakeCut, false},
      {"a newer schema",
       [](const QString& F) {
         RunSql(F, {QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"),
                    QStringLiteral("INSERT INTO schema_version VALUES (99)")});
       },
       false},
      {"another program's database",
       [](const QString& F) { RunSql(F, {QStringLiteral("CREATE TABLE notes (text TEXT)")}); },
       false},
      {"a folder in the way",
       [](const QString& F) {
         ASSERT_TRUE(QDir().mkpath(F));
         WriteAll(F + QStringLiteral("/mine.txt"), "kept");
       },
       true},
  };
  // The time in the name is the same moment as Mar2At9, written as date and time. With this name
  // already taken by the earlier file, the one moved now is expected with "-2" after it.
  const QString Aside = File + QStringLiteral(".broken-20260302-090000");
  for (const TUnusableCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    QDir(Dir.path()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(Dir.path()));
    Fake.Dialogs.Shown.clear();
    Case.Make(File);
    // Kept to show that the move changes no byte. For the folder case this is empty and is not
    // used.
    const QByteArray Before = ReadAll(File);
    // A file of an earlier failure at the same second is not overwritten.
    WriteAll(Aside, "earlier");
    {
      // The block closes the recorder before the files are looked at.
      THistoryRecorder Recorder(File);
      Recorder.Open();
      ASSERT_TRUE(Recorder.Store().IsOpen());
      Recorder.Record(EyeTest(Mar2At9, 0, 0, false, 20, 0, true));
      std::vector<TEyeTestRecord> Rows;
      ASSERT_TRUE(Recorder.Store().EyeTests(Rows));
      EXPECT_EQ(Rows.size(), 1u);
    }
    EXPECT_EQ(ReadAll(Aside), QByteArray("earlier"));
    const QString Moved = Aside + QStringLiteral("-2");
    if (Case.IsFolder) {
      // The folder is moved as a whole, with the user's file still inside.
      EXPECT_EQ(ReadAll(Moved + QStringLiteral("/mine.txt")), QByteArray("kept"));
    } else {
      EXPECT_EQ(ReadAll(Moved), Before);
    }
    ASSERT_EQ(Fake.Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Fake.Dialogs.Shown[0].Kind, TDialogKind::Message);
    EXPECT_TRUE(Fake.Dialogs.Shown[0].Text.contains(Moved));
    EXPECT_TRUE(Fake.Dialogs.Shown[0].Text.contains(File));
  }
}

// Opening looks at the file's header, size, schema and version only, so that a start does not
// take longer as the history grows. Damage deeper in shows when the rows are read or written:
// there the whole file is checked, renamed aside as at the start, and a new one takes the row.
TEST_F(HistoryStore, DamageFoundWhenReadingIsRenamedAsideAndTheRowGoesIntoANewFile) {
  // Runs the same damage through both ways of finding it. A reader gets false, sees Damaged() and
  // has to call Recover() itself; Record() does the recovery on its own and then stores its row in
  // the new file.
  for (const bool ByTheWindow : {true, false}) {
    SCOPED_TRACE(ByTheWindow ? "found by reading" : "found by adding a row");
    QDir(Dir.path()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(Dir.path()));
    Fake.Dialogs.Shown.clear();
    MakeDamagedInside(File);
    const QByteArray Before = ReadAll(File);
    THistoryRecorder Recorder(File);
    Recorder.Open();
    ASSERT_TRUE(Recorder.Store().IsOpen());
    // The damage lies past what opening looks at, so the start goes through with no message.
    EXPECT_TRUE(Fake.Dialogs.Shown.empty());
    if (ByTheWindow) {
      std::vector<TEyeTestRecord> Rows;
      EXPECT_FALSE(Recorder.Store().EyeTests(Rows));
      ASSERT_TRUE(Recorder.Store().Damaged());
      ASSERT_TRUE(Recorder.Recover());
    } else {
      // 1000 minutes after the base time, later than the 400 stored rows, the last of which starts
      // at minute 399.
      Recorder.Record(EyeTest(Mar2At9 + 1000 * 60000, 0, 0, false, 20, 0, true));
    }
    const QString Moved = File + QStringLiteral(".broken-20260302-090000");
    EXPECT_EQ(ReadAll(Moved), Before);
    ASSERT_EQ(Fake.Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Fake.Dialogs.Shown[0].Kind, TDialogKind::Message);
    EXPECT_TRUE(Fake.Dialogs.Shown[0].Text.contains(Moved));
    std::vector<TEyeTestRecord> Rows;
    ASSERT_TRUE(Recorder.Store().EyeTests(Rows));
    // Reading brings no row along, so the new file is empty; the row being recorded when the
    // damage was found must not be lost.
    EXPECT_EQ(Rows.size(), ByTheWindow ? 0u : 1u);
    EXPECT_FALSE(Recorder.Store().Damaged());
  }
}

// A file that cannot be written is left as it is, with every row, and told once a run.
TEST_F(HistoryStore, AReadOnlyOrFullDiskIsToldOnceAndLosesNothingStored) {
  // The two passes differ in when the disk fails. Read-only comes before the recorder opens the
  // file, so just the first row is stored. The full disk comes after opening and one more row, so
  // two are stored.
  for (const bool ReadOnly : {true, false}) {
    SCOPED_TRACE(ReadOnly ? "read-only" : "full");
    TSmallDisk Disk(512);
    if (!Disk.Mounted()) {
      GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    const QString Path = Disk.FilePath(QStringLiteral("history.sqlite"));
    Fake.Dialogs.Shown.clear();
    {
      THistoryStore Store(Path);
      ASSERT_TRUE(Store.Open().Opened);
      ASSERT_TRUE(Store.Add(EyeTest(Mar2At9, 0, 0, false, 20, 0, true)));
    }
    const QStringList NamesBefore = Disk.Names();
    {
      THistoryRecorder Recorder(Path);
      if (ReadOnly) {
        ASSERT_TRUE(Disk.MakeReadOnly());
      } else {
        Recorder.Open();
        ASSERT_TRUE(Recorder.Store().IsOpen());
        Recorder.Record(EyeTest(Mar2At9 + 1000, 1, 0, false, 20, 0, true));
        Disk.Fill();
      }
      if (ReadOnly) {
        Recorder.Open();
      }
      // Sixty attempts of both kinds fail in a row, yet a single dialog is expected: the recorder
      // has to remember that it has told the user.
      for (int I = 0; I < 30; ++I) {
        Recorder.Record(Visualization(Mar2At9 + I * 60000, 1, TVisualizationStart::Interval,
                                      TVisualizationEnd::Finished, 30, 0));
        Recorder.Record(EyeTest(Mar2At9 + I * 60000, 0, 0, false, 20, 0, true));
      }
      ASSERT_EQ(Fake.Dialogs.Shown.size(), 1u);
      EXPECT_EQ(Fake.Dialogs.Shown[0].Kind, TDialogKind::Error);
      EXPECT_TRUE(Fake.Dialogs.Shown[0].Text.contains(Path));
    }
    if (ReadOnly) {
      // Checked for the read-only disk alone; on the full one the recorder had the file open for
      // writing before the space ran out.
      EXPECT_EQ(Disk.Names(), NamesBefore) << "nothing renamed or made";
    }
    Disk.Unfill();
    // Read from a copy: a read-only folder cannot take the file's log.
    const QString Copy = Dir.filePath(QStringLiteral("copy.sqlite"));
    // Both passes copy to the same path, and QFile::copy does not overwrite. A log left from the
    // pass before would also be taken for the new copy's.
    QFile::remove(Copy);
    QFile::remove(Copy + QStringLiteral("-wal"));
    ASSERT_TRUE(QFile::copy(Path, Copy));
    // With WAL, rows already committed may still be in the log and not in the main file, so the
    // two have to be copied together or rows could be missing.
    if (QFile::exists(Path + QStringLiteral("-wal"))) {
      ASSERT_TRUE(QFile::copy(Path + QStringLiteral("-wal"), Copy + QStringLiteral("-wal")));
    }
    THistoryStore Store(Copy);
    ASSERT_TRUE(Store.Open(false, false).Opened);
    std::vector<TEyeTestRecord> Rows;
    ASSERT_TRUE(Store.EyeTests(Rows));
    // The row added before the disk failed must be there, in the full case along with the one
    // recorded while there was space. None of the sixty later attempts may appear.
    ASSERT_EQ(Rows.size(), ReadOnly ? 1u : 2u);
    EXPECT_EQ(Rows[0].StartedMs, Mar2At9);
  }
}

// The folder for the file cannot be made (a file is in its place): told once, nothing touched.
TEST_F(HistoryStore, AFolderThatCannotBeMadeIsToldOnce) {
  WriteAll(Dir.filePath(QStringLiteral("Mirovale")), "a file");
  THistoryRecorder Recorder(Dir.filePath(QStringLiteral("Mirovale/history.sqlite")));
  Recorder.Open();
  // Opening has failed already, so this second failure has to stay silent.
  Recorder.Record(EyeTest(Mar2At9, 0, 0, false, 20, 0, true));
  EXPECT_FALSE(Recorder.Store().IsOpen());
  ASSERT_EQ(Fake.Dialogs.CountOf(TDialogKind::Error), 1);
  // Together with the count above this shows that no dialog of another kind appeared, such as the
  // message about a file renamed aside.
  EXPECT_EQ(Fake.Dialogs.Shown.size(), 1u);
  EXPECT_EQ(ReadAll(Dir.filePath(QStringLiteral("Mirovale"))), QByteArray("a file"));
}

} // namespace
