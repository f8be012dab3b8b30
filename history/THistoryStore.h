#pragma once
// The history file: eye tests and visualizations in an SQLite database (through Qt SQL), in WAL
// mode with synchronous=NORMAL, so that a row is on disk once its insert returns, a kill at any
// moment keeps every committed row, and a write costs no flush to the disk.
//
// A file that is not a history this program can use (not SQLite, damaged, a newer schema, a
// folder in the way) is renamed aside, never overwritten, and a new one is made.
// A file that cannot be reached (a read-only folder, no permission, a full disk) is left alone.
#include "HistoryRecords.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QSqlDatabase;
class QSqlError;
class QThread;

class THistoryStore {
  Q_DECLARE_TR_FUNCTIONS(THistoryStore)
public:
  struct TOpenResult {
    bool Opened = false;
    QString MovedAsideTo; // set when an unusable file was renamed aside
    QString Problem;      // why it was renamed aside, or why nothing could be opened
  };

  explicit THistoryStore(QString AFile);
  ~THistoryStore();
  THistoryStore(const THistoryStore&) = delete;
  THistoryStore& operator=(const THistoryStore&) = delete;

  // Opens the file, making it (and its folder) if it is missing and bringing an older schema up
  // to date. With AMoveAside an unusable file is renamed to "<file>.broken-<UTC time>" and a new
  // one made; without, it is only reported. A missing file with AMakeNew false stays missing and
  // the store stays closed, with no problem. The time it takes does not grow with the rows: the
  // file's header, size, schema and version are looked at, and every page (SQLite's integrity
  // check) only with ACheckAll, or when the file looks cut short.
  TOpenResult Open(bool AMoveAside = true, bool AMakeNew = true, bool ACheckAll = false);
  bool IsOpen() const { return FOpen; }
  // SQLite found the file damaged in an operation since it was opened: open it again with
  // ACheckAll to have it renamed aside.
  bool Damaged() const { return FDamaged; }
  const QString& File() const { return FFile; }
  // The reason the last operation failed, as SQLite gave it.
  const QString& LastError() const { return FLastError; }

  // Each is one short transaction; false (nothing stored) when it failed.
  bool Add(const TEyeTestRecord& ARecord);
  bool Add(const TVisualizationRecord& ARecord);
  // The first eye break makes its table.
  bool Add(const TEyeBreakRecord& ARecord);
  // Empties the tables in one transaction.
  bool Clear();

  // Every row, oldest first; false when they could not be read.
  bool EyeTests(std::vector<TEyeTestRecord>& ARecords);
  bool Visualizations(std::vector<TVisualizationRecord>& ARecords);
  // None in a file that has had no eye break.
  bool EyeBreaks(std::vector<TEyeBreakRecord>& ARecords);
  // The rows a table holds; -1 when that cannot be read.
  int EyeTestCount();
  int VisualizationCount();
  // ACount rows (all with -1) from the AOffset-th on, in time order or newest first.
  bool EyeTests(int AOffset, int ACount, bool ANewestFirst, std::vector<TEyeTestRecord>& ARecords);
  bool Visualizations(int AOffset, int ACount, bool ANewestFirst,
                      std::vector<TVisualizationRecord>& ARecords);
  // Makes the indexes the window reads from (ReadIndexes) where the file lacks them, on a thread
  // of its own: a small file gets them when it opens, but a large one of an older program would
  // take a second. The window reads the same rows meanwhile, only slower.
  void MakeReadIndexes();
  // The indexes are being made.
  bool MakingIndexes() const;
  // Gives back the memory SQLite keeps for the file's pages, and what the program freed, to the
  // system: a closed window reads nothing.
  void ReleaseMemory();

  // The completed eye tests of one type on one day.
  struct TScoreDay {
    int Day = 0; // the index of the day's bounds
    int Type = 0;
    int Count = 0;
    double MeanScore = 0;
    int LowestDifficulty = 0;
    int HighestDifficulty = 0;
  };
  // One completed eye test's score.
  struct TScore {
    int Day = 0; // the index of the day's bounds
    int Type = 0;
    int Difficulty = 0;
    int Score = 0;
  };
  // The visualizations of one day.
  struct TRunDay {
    int Day = 0;
    int Finished = 0; // played to the end
    int Stopped = 0;  // ended early, in any way
  };
  // The first and the last start of a completed eye test; false when there is none.
  bool CompletedTestSpan(std::int64_t& AFirstMs, std::int64_t& ALastMs);
  // Read by SQLite day by day: ABounds holds the start of each day and the end of the last (UTC
  // milliseconds; the days of the user's time zone, worked out once a day by the caller). Reads
  // from day AFrom on, until the days read hold ARowBudget rows or more, and returns the next day
  // to read (ABounds.size() - 1 at the end), or -1 when the rows could not be read.
  // ScoresByDay appends the days' completed eye tests per type to ADays, and each of their scores,
  // in time order, to AScores: the tests are read once for both.
  int ScoresByDay(const std::vector<std::int64_t>& ABounds, int AFrom, int ARowBudget,
                  std::vector<TScoreDay>& ADays, std::vector<TScore>& AScores);
  // Appends the days that have visualizations.
  int RunsByDay(const std::vector<std::int64_t>& ABounds, int AFrom, int ARowBudget,
                std::vector<TRunDay>& ADays);
  // The start of the first completed eye test of type AType from AFromMs to before AToMs; false
  // when there is none.
  bool FirstCompletedTest(int AType, std::int64_t AFromMs, std::int64_t AToMs, std::int64_t& AMs);
  // The scores of the last ACount completed tests of one type and difficulty, oldest first.
  bool LastScores(int AType, int ADifficulty, int ACount, std::vector<int>& AScores);

  // The stored texts of the kinds of start and end and of an eye test's outcome.
  static QString StartKey(TVisualizationStart AStart);
  static QString EndKey(TVisualizationEnd AEnd);
  static QString EndKey(TEyeBreakEnd AEnd);

private:
  enum class TVerdict { Usable, Unusable, Unreachable };
  TVerdict OpenConnection(QString& AProblem, bool ACheckAll);
  TVerdict Check(QString& AProblem, bool ACheckAll);
  bool Migrate(int AFrom);
  // Notes whether the file has the window's indexes, and makes them where that is quick.
  void CheckReadIndexes();
  int Count(const QString& ATable);
  // Whether the file has the table; false also when that cannot be read (see LastError).
  bool HasTable(const QString& ATable, bool& AHas);
  // Runs the statements in one transaction: the first failure rolls it back and is reported.
  bool RunInTransaction(const QStringList& AStatements);
  void Close();
  bool MoveAside(QString& AMovedTo, QString& AProblem);
  QSqlDatabase Database() const;
  bool Fail(const QString& AError);
  // Also notes a damaged file.
  bool Fail(const QSqlError& AError);

  const QString FFile;
  const QString FConnection;
  bool FOpen = false;
  bool FDamaged = false;
  bool FIndexed = false; // the window's indexes are there, or being made
  std::unique_ptr<QThread> FIndexing;
  QString FLastError;
};
