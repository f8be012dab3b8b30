/*
 * Keeps the history in one SQLite file: it opens, checks and migrates the file, adds rows, and
 * reads them back as lists, counts and sums by day. Opening runs from cheap checks of the header
 * to checks through SQLite, and its verdict decides whether the file is used, renamed aside for a
 * new one, or left alone. Later calls need FOpen and share one named connection, which Close
 * removes. Errors pass through Fail, which keeps the text and notes damage for a later recovery.
 * The indexes for reading are made at once in a small file, or by a thread that Close waits for.
 */
#include "THistoryStore.h"

#include "HistorySchema.h"
#include "UtcTime.h"
#include "platform/Platform.h"
#include "platform/ReplaceFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// SQLite's primary result codes that say the file is not a database or is damaged.
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

// The length is given because the zero at the end is part of the header, and a plain C string
// would drop it.
const QByteArray SqliteHeader("SQLite format 3\0", 16);

// Extended codes carry the primary one in their low byte: 267 & 0xFF is 11, so every variety of
// corruption is recognised. An error without a numeric code gives -1, which matches neither
// constant.
int PrimaryCode(const QSqlError& AError) {
  bool Ok = false;
  const int Code = AError.nativeErrorCode().toInt(&Ok);
  return Ok ? Code & 0xFF : -1;
}

QString ErrorText(const QSqlError& AError) {
  const QString Text = AError.databaseText();
  return Text.isEmpty() ? AError.text() : Text;
}

const QString OutcomeCompleted = QStringLiteral("completed");
// A day's query costs about as much as reading this many rows, an empty day too: a history that
// spans decades (a clock once set wrong) is counted in steps as short as a full one.
constexpr int DayQueryCost = 16;
const QString OutcomeStopped = QStringLiteral("stopped");

// A read transaction for as long as it lives; ended with its statements done.
class TReadTransaction {
public:
  // FDb is declared before FBegun, so it is already filled when the transaction is begun on it.
  explicit TReadTransaction(QSqlDatabase ADb) : FDb(std::move(ADb)), FBegun(FDb.transaction()) {}
  ~TReadTransaction() {
    if (FBegun) {
      FDb.commit();
    }
  }
  TReadTransaction(const TReadTransaction&) = delete;
  TReadTransaction& operator=(const TReadTransaction&) = delete;

private:
  QSqlDatabase FDb;
  bool FBegun;
};

// Used by position: 1 is the log and 2 the shared memory index, so the order must stay.
const QStringList Companions = {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")};

// Reads up to four bytes, highest first: 0x10 0x00 gives 4096. The cast to an unsigned byte keeps
// values above 0x7F from being extended with sign bits. The caller makes sure that the bytes are
// there.
std::uint32_t BigEndian(const QByteArray& ABytes, int AAt, int ACount) {
  std::uint32_t Value = 0;
  for (int I = AAt; I < AAt + ACount; ++I) {
    Value = Value << 8 | std::uint8_t(ABytes[I]);
  }
  return Value;
}

// Whether the file is shorter than its header says, as a cut copy or a disk that lost its tail
// is. Only where the header's page count is current and no log holds pages of the file.
bool LooksCut(const QByteArray& AHeader, qint64 ASize, const QString& AFile) {
  if (AHeader.size() < 100) {
    return true;
  }
  const QFileInfo Log(AFile + Companions[1]);
  if (Log.exists() && Log.size() > 0) {
    return false;
  }
  // Two bytes cannot hold 65536, so the format writes that page size as 1.
  const std::uint32_t PageSize = BigEndian(AHeader, 16, 2) == 1 ? 65536 : BigEndian(AHeader, 16, 2);
  const std::uint32_t Pages = BigEndian(AHeader, 28, 4);
  // The page count can be relied on only if the change counter at 24 equals the one noted at 92
  // when the count was written.
  const bool Current = BigEndian(AHeader, 24, 4) == BigEndian(AHeader, 92, 4);
  // With pages of 4096 and a count of 10 the file needs 40960 bytes: 40000 is no whole number of
  // pages, and 36864 is, but one page short. The test against 512 comes first and also keeps a
  // page size of 0 out of the division.
  return PageSize < 512 || ASize % PageSize != 0 || (Current && qint64(Pages) * PageSize > ASize);
}

} // namespace

// Qt finds connections by name across the whole program; the object's address keeps the names of
// stores living at the same time apart.
THistoryStore::THistoryStore(QString AFile)
    : FFile(std::move(AFile)),
      FConnection(QStringLiteral("history-%1").arg(reinterpret_cast<quintptr>(this))) {}

THistoryStore::~THistoryStore() {
  Close();
}

QSqlDatabase THistoryStore::Database() const {
  // The false keeps a mere lookup from opening a closed connection.
  return QSqlDatabase::database(FConnection, false);
}

bool THistoryStore::Fail(const QString& AError) {
  FLastError = AError;
  return false;
}

// Damage sticks: a later harmless error does not take it back, only Close or a new Check does.
bool THistoryStore::Fail(const QSqlError& AError) {
  const int Code = PrimaryCode(AError);
  FDamaged = FDamaged || Code == SqliteCorrupt || Code == SqliteNotADatabase;
  return Fail(ErrorText(AError));
}

void THistoryStore::Close() {
  // The thread has the file open through its own connection, so it must end before the file is
  // closed, renamed or opened anew.
  if (FIndexing) {
    FIndexing->wait();
    FIndexing.reset();
  }
  FOpen = false;
  // A closed store holds no file to be damaged: a reopening that could not reach the file again
  // leaves nothing for the window to recover, or it would try again at once, and again.
  FDamaged = false;
  FIndexed = false;
  if (QSqlDatabase::contains(FConnection)) {
    {
      // The handle has to be gone before removeDatabase, which otherwise finds the connection
      // still in use; hence the inner block.
      QSqlDatabase Db = Database();
      Db.close();
    }
    QSqlDatabase::removeDatabase(FConnection);
  }
}

// Starts from a closed store every time. Without AMakeNew a missing file is no problem: the result
// is neither opened nor does it name a reason. Otherwise the file is judged, and one found
// unusable may be renamed aside, after which a second round creates a new one.
THistoryStore::TOpenResult THistoryStore::Open(bool AMoveAside, bool AMakeNew, bool ACheckAll) {
  Close();
  TOpenResult Result;
  if (!AMakeNew && !QFileInfo::exists(FFile)) {
    return Result;
  }
  QString Problem;
  TVerdict Verdict = OpenConnection(Problem, ACheckAll);
  // Unreachable covers a locked file, a full disk or missing rights, where the history itself may
  // be whole, so such a file stays in its place.
  if (Verdict == TVerdict::Unusable && AMoveAside) {
    Close();
    if (!MoveAside(Result.MovedAsideTo, Result.Problem)) {
      return Result;
    }
    // The reason for setting the old file aside is kept even if the new one opens, so Opened and a
    // Problem can come together.
    Result.Problem = Problem;
    Verdict = OpenConnection(Problem, false);
  }
  if (Verdict != TVerdict::Usable) {
    Close();
    // If the second round failed too, the result keeps the first reason while FLastError takes the
    // latest.
    if (Result.Problem.isEmpty()) {
      Result.Problem = Problem;
    }
    FLastError = Problem;
    return Result;
  }
  FOpen = true;
  Result.Opened = true;
  return Result;
}

// Sorts out what can be told without SQLite first, so that a foreign file is never opened as a
// database. A connection registered here is left in place on failure; Open removes it through
// Close.
THistoryStore::TVerdict THistoryStore::OpenConnection(QString& AProblem, bool ACheckAll) {
  const QFileInfo Info(FFile);
  if (Info.exists() && !Info.isFile()) {
    AProblem = tr("不是文件");
    return TVerdict::Unusable;
  }
  // An empty file skips the header check, because SQLite takes one of zero length as a new
  // database.
  if (Info.exists() && Info.size() > 0) {
    QFile File(FFile);
    if (!File.open(QIODevice::ReadOnly)) {
      AProblem = File.errorString();
      return TVerdict::Unreachable;
    }
    const QByteArray Header = File.read(100);
    if (!Header.startsWith(SqliteHeader)) {
      AProblem = tr("不是 SQLite 数据库");
      return TVerdict::Unusable;
    }
    // A file that looks cut is not condemned here; it just gets the full check, which decides.
    ACheckAll = ACheckAll || LooksCut(Header, Info.size(), FFile);
  }
  if (!Info.exists() && !QDir().mkpath(Info.absolutePath())) {
    AProblem = tr("无法创建文件夹 %1").arg(Info.absolutePath());
    return TVerdict::Unreachable;
  }

  QSqlDatabase Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
  Db.setDatabaseName(FFile);
  if (!Db.open()) {
    AProblem = ErrorText(Db.lastError());
    return TVerdict::Unreachable;
  }
  return Check(AProblem, ACheckAll);
}

// Goes from damage to ownership to version before anything is changed, so a file that is refused
// as unusable has not been migrated. The settings of the connection and the migrations come last.
THistoryStore::TVerdict THistoryStore::Check(QString& AProblem, bool ACheckAll) {
  QSqlDatabase Db = Database();
  QSqlQuery Query(Db);
  FDamaged = false;
  // The whole file is read only where a problem showed: it takes a second for a million rows.
  if (ACheckAll && !Query.exec(QStringLiteral("PRAGMA integrity_check"))) {
    // Just the two codes for damage condemn the file; a lock or a read error may pass, and the
    // file is left where it is.
    const int Code = PrimaryCode(Query.lastError());
    AProblem = ErrorText(Query.lastError());
    return Code == SqliteCorrupt || Code == SqliteNotADatabase ? TVerdict::Unusable
                                                               : TVerdict::Unreachable;
  }
  // A sound file answers with the single row "ok", a damaged one with descriptions of what is
  // wrong, so the first row is enough.
  if (ACheckAll && (!Query.next() || Query.value(0).toString() != QStringLiteral("ok"))) {
    AProblem = tr("完整性检查失败");
    return TVerdict::Unusable;
  }

  QStringList Tables;
  if (!Query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
    const int Code = PrimaryCode(Query.lastError());
    AProblem = ErrorText(Query.lastError());
    return Code == SqliteCorrupt || Code == SqliteNotADatabase ? TVerdict::Unusable
                                                               : TVerdict::Unreachable;
  }
  while (Query.next()) {
    Tables << Query.value(0).toString();
  }
  // Version 0 stays for a database without tables, and all migrations then run. Tables without
  // schema_version mean that the file belongs to something else.
  int Version = 0;
  if (Tables.contains(QStringLiteral("schema_version"))) {
    if (!Query.exec(QStringLiteral("SELECT version FROM schema_version")) || !Query.next()) {
      AProblem = tr("没有版本号");
      return TVerdict::Unusable;
    }
    Version = Query.value(0).toInt();
  } else if (!Tables.isEmpty()) {
    AProblem = tr("不是本程序的记录文件");
    return TVerdict::Unusable;
  }
  // An older program cannot know what a newer layout means, so it does not write into it.
  if (Version > HistorySchemaVersion()) {
    AProblem = tr("来自较新的程序版本 (版本 %1)").arg(Version);
    return TVerdict::Unusable;
  }

  // WAL: a commit appends to the log, readers never wait for the writer, and a killed process
  // loses nothing it committed. NORMAL: the log is flushed at checkpoints, not at every commit.
  if (!Query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !Query.next() ||
      Query.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0) {
    AProblem = Query.lastError().isValid() ? ErrorText(Query.lastError()) : tr("无法使用 WAL 日志");
    return TVerdict::Unreachable;
  }
  // A row now and then, and every row read once when the window opens: a small page cache keeps
  // the program's memory flat while the file grows.
  if (!Query.exec(QStringLiteral("PRAGMA synchronous = NORMAL")) ||
      !Query.exec(QStringLiteral("PRAGMA cache_size = -64"))) {
    AProblem = ErrorText(Query.lastError());
    return TVerdict::Unreachable;
  }
  // Ends the last statement, so that no read is pending when the migrations begin their
  // transactions.
  Query.finish();
  // A failed migration does not condemn the file: its transaction was rolled back, and the next
  // opening goes on from the version stored.
  if (!Migrate(Version)) {
    AProblem = FLastError;
    return TVerdict::Unreachable;
  }
  // Has no part in the verdict: reading works without these indexes, just slower.
  CheckReadIndexes();
  return TVerdict::Usable;
}

namespace {

// Making the window's indexes at once costs a few milliseconds up to this size of file.
constexpr qint64 QuickIndexBytes = 1 << 20;

} // namespace

// Sets FIndexed if the indexes are there, or makes them at once in a small file. In a larger one
// FIndexed stays false, and MakeReadIndexes has work to do.
void THistoryStore::CheckReadIndexes() {
  QSqlQuery Query(Database());
  Query.setForwardOnly(true);
  // Both looked up in the schema, and the file's size from its header: no row is read.
  if (!Query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index'"
                                 " AND name IN ('eye_tests_completed', 'visualizations_ends')")) ||
      !Query.next()) {
    return;
  }
  // The names in the query and the statements of ReadIndexes must be kept in step: with an index
  // added to one of them alone, the counts would never agree.
  FIndexed = Query.value(0).toInt() == int(ReadIndexes().size());
  if (FIndexed ||
      !Query.exec(QStringLiteral("SELECT page_count * page_size"
                                 " FROM pragma_page_count, pragma_page_size")) ||
      !Query.next() || Query.value(0).toLongLong() > QuickIndexBytes) {
    return;
  }
  Query.finish();
  // A file that cannot be written to is read without them.
  const QString Error = FLastError;
  // Failing here is no error for the caller, so the earlier error text is put back.
  FIndexed = RunInTransaction(ReadIndexes());
  FLastError = Error;
}

void THistoryStore::MakeReadIndexes() {
  if (!FOpen || FIndexed) {
    return;
  }
  // Set before the work is done: it means that the indexes were asked for, so a second call starts
  // no second thread. MakingIndexes tells whether the work still runs.
  FIndexed = true;
  // A connection of the thread's own; SQLite takes the file's write lock for it, so a row added
  // meanwhile waits until the indexes are made (Qt's busy timeout), and reading goes on.
  const QString Connection = FConnection + QStringLiteral("-indexes");
  // The lambda takes copies of the path and the name and touches no member, because a Qt
  // connection may be used only in the thread that created it, and the store goes on working
  // meanwhile.
  FIndexing.reset(QThread::create([File = FFile, Connection] {
    {
      QSqlDatabase Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
      Db.setDatabaseName(File);
      if (Db.open()) {
        QSqlQuery Query(Db);
        for (const QString& Statement : ReadIndexes()) {
          if (!Query.exec(Statement)) {
            // A failure ends the work without a word. The next opening counts the indexes again
            // and finds them missing.
            break;
          }
        }
      }
      Db.close();
    }
    QSqlDatabase::removeDatabase(Connection);
  }));
  FIndexing->start(QThread::LowPriority);
}

// A finished thread's object stays until Close, so having one does not mean that it runs.
bool THistoryStore::MakingIndexes() const {
  return FIndexing && !FIndexing->isFinished();
}

// Migrations[N] leads from version N to N + 1. From version 1 with three entries, entry 1 runs and
// stores 2, then entry 2 runs and stores 3. Steps and version number share a transaction, so a
// break in between leaves a file that can go on from its stored version. The first entry must
// leave a row in schema_version, since the UPDATE adds none.
bool THistoryStore::Migrate(int AFrom) {
  const std::vector<QStringList>& Migrations = HistoryMigrations();
  for (int Version = AFrom; Version < int(Migrations.size()); ++Version) {
    QStringList Statements = Migrations[std::size_t(Version)];
    Statements << QStringLiteral("UPDATE schema_version SET version = %1").arg(Version + 1);
    if (!RunInTransaction(Statements)) {
      return false;
    }
  }
  return true;
}

// Runs all the statements or leaves the file as it was. It begins a transaction of its own, and
// SQLite does not nest them, so it must not be called inside another.
bool THistoryStore::RunInTransaction(const QStringList& AStatements) {
  QSqlDatabase Db = Database();
  if (!Db.transaction()) {
    return Fail(Db.lastError());
  }
  QSqlQuery Query(Db);
  for (const QString& Statement : AStatements) {
    if (!Query.exec(Statement)) {
      // The error is copied first, because finishing the query and rolling back can replace it.
      const QSqlError Error = Query.lastError();
      Query.finish();
      Db.rollback();
      return Fail(Error);
    }
  }
  Query.finish();
  if (!Db.commit()) {
    const QSqlError Error = Db.lastError();
    // A commit that failed, on a busy file for instance, can leave the transaction open, and the
    // next one could then not begin.
    Db.rollback();
    return Fail(Error);
  }
  return true;
}

// Needs the store closed. It tries the name with the time stamp, then the same with -2 up to -99,
// and never overwrites a file. AProblem is set when it returns false.
bool THistoryStore::MoveAside(QString& AMovedTo, QString& AProblem) {
  const QString Stamp = QDateTime::fromMSecsSinceEpoch(Platform().Timers->SystemTimeMs(), Qt::UTC)
                            .toString(QStringLiteral("yyyyMMdd-HHmmss"));
  for (int Attempt = 1; Attempt < 100; ++Attempt) {
    QString Aside = FFile + QStringLiteral(".broken-") + Stamp;
    if (Attempt > 1) {
      Aside += QStringLiteral("-%1").arg(Attempt);
    }
    // A log left under that name would later stop this file's log from following, with the file
    // itself already moved, so the name is passed over beforehand.
    if (QFileInfo::exists(Aside + Companions[1]) || QFileInfo::exists(Aside + Companions[2])) {
      continue;
    }
    int Error = 0;
    if (!RenameNoReplace(FFile, Aside, Error)) {
      // The name is taken: the rename itself finds this out, so there is no gap between looking
      // and renaming. Other errors would meet the next name as well and end the search.
      if (Error == EEXIST || Error == ENOTEMPTY) {
        continue;
      }
      AProblem = tr("无法改名: %1").arg(QString::fromLocal8Bit(std::strerror(Error)));
      return false;
    }
    AMovedTo = Aside;
    // The log and the index of shared memory belong to the old file: left beside a new one, the
    // log would be played into it.
    for (const QString& Suffix : {Companions[1], Companions[2]}) {
      // Missing companions are normal, since SQLite usually deletes them when the last connection
      // closes.
      if (QFileInfo::exists(FFile + Suffix) &&
          !RenameNoReplace(FFile + Suffix, Aside + Suffix, Error)) {
        AProblem = tr("无法改名: %1").arg(QString::fromLocal8Bit(std::strerror(Error)));
        return false;
      }
    }
    return true;
  }
  AProblem = tr("无法改名");
  return false;
}

bool THistoryStore::Add(const TEyeTestRecord& ARecord) {
  if (!FOpen) {
    return Fail(tr("记录文件未打开"));
  }
  QSqlQuery Query(Database());
  Query.prepare(QStringLiteral(
      "INSERT INTO eye_tests (started, ended, test_type, difficulty, inverted, right_count,"
      " wrong_count, score, outcome) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  Query.addBindValue(UtcText(ARecord.StartedMs));
  Query.addBindValue(UtcText(ARecord.EndedMs));
  Query.addBindValue(ARecord.TestType);
  Query.addBindValue(ARecord.Difficulty);
  Query.addBindValue(ARecord.Inverted ? 1 : 0);
  Query.addBindValue(ARecord.Right);
  Query.addBindValue(ARecord.Wrong);
  // A stopped test stores NULL, not 0, so that it cannot be taken for a test that really scored 0.
  Query.addBindValue(ARecord.Completed ? QVariant(ARecord.Score) : QVariant());
  Query.addBindValue(ARecord.Completed ? OutcomeCompleted : OutcomeStopped);
  return Query.exec() || Fail(Query.lastError());
}

bool THistoryStore::Add(const TVisualizationRecord& ARecord) {
  if (!FOpen) {
    return Fail(tr("记录文件未打开"));
  }
  QSqlQuery Query(Database());
  Query.prepare(
      QStringLiteral("INSERT INTO visualizations (started, ended, script, start_reason, end_reason,"
                     " played_seconds, paused_seconds) VALUES (?, ?, ?, ?, ?, ?, ?)"));
  Query.addBindValue(UtcText(ARecord.StartedMs));
  Query.addBindValue(UtcText(ARecord.EndedMs));
  Query.addBindValue(ARecord.Script);
  // Reasons are stored as words, not as enum numbers, so reordering the enum does not change what
  // old rows mean.
  Query.addBindValue(StartKey(ARecord.Start));
  Query.addBindValue(EndKey(ARecord.End));
  Query.addBindValue(ARecord.PlayedSeconds);
  Query.addBindValue(ARecord.PausedSeconds);
  return Query.exec() || Fail(Query.lastError());
}

bool THistoryStore::Add(const TEyeBreakRecord& ARecord) {
  if (!FOpen) {
    return Fail(tr("记录文件未打开"));
  }
  // Runs before every break's row, since the table may not exist yet or may have been dropped by
  // Clear; its statements must therefore accept a table that is already there. The insert is
  // separate: if it fails, an empty table remains, which reads as no breaks.
  if (!RunInTransaction(EyeBreaksTable())) {
    return false;
  }
  QSqlQuery Query(Database());
  Query.prepare(QStringLiteral("INSERT INTO eye_breaks (started, ended, planned_seconds,"
                               " shown_seconds, end_reason) VALUES (?, ?, ?, ?, ?)"));
  Query.addBindValue(UtcText(ARecord.StartedMs));
  Query.addBindValue(UtcText(ARecord.EndedMs));
  Query.addBindValue(ARecord.PlannedSeconds);
  Query.addBindValue(ARecord.ShownSeconds);
  Query.addBindValue(EndKey(ARecord.End));
  return Query.exec() || Fail(Query.lastError());
}

// One transaction, so that a failure leaves all the rows in place. schema_version is not touched,
// and the emptied file needs no migration.
bool THistoryStore::Clear() {
  if (!FOpen) {
    return Fail(tr("记录文件未打开"));
  }
  // The eye breaks' table goes with its rows; the next break makes it again.
  return RunInTransaction({QStringLiteral("DELETE FROM eye_tests"),
                           QStringLiteral("DELETE FROM visualizations"),
                           QStringLiteral("DROP TABLE IF EXISTS eye_breaks")});
}

// The return value says whether the question could be answered, AHas what the answer is; on false
// AHas is unchanged.
bool THistoryStore::HasTable(const QString& ATable, bool& AHas) {
  QSqlQuery Query(Database());
  Query.setForwardOnly(true);
  Query.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"
                               " AND name = ?"));
  Query.addBindValue(ATable);
  if (!Query.exec() || !Query.next()) {
    return Fail(Query.lastError());
  }
  AHas = Query.value(0).toInt() > 0;
  return true;
}

bool THistoryStore::EyeBreaks(std::vector<TEyeBreakRecord>& ARecords) {
  ARecords.clear();
  if (!FOpen) {
    return Fail(tr("记录文件未打开"));
  }
  bool Has = false;
  if (!HasTable(QStringLiteral("eye_breaks"), Has)) {
    return false;
  }
  // Without the table there has been no break yet, which is an empty list and not an error.
  if (!Has) {
    return true;
  }
  QSqlQuery Query(Database());
  Query.setForwardOnly(true);
  if (!Query.exec(QStringLiteral("SELECT started, ended, planned_seconds, shown_seconds,"
                                 " end_reason FROM eye_breaks ORDER BY started, id"))) {
    return Fail(Query.lastError());
  }
  while (Query.next()) {
    TEyeBreakRecord Record;
    // A time that UtcMs cannot read becomes 0, and the row is still listed.
    Record.StartedMs = UtcMs(Query.value(0).toString()).value_or(0);
    Record.EndedMs = UtcMs(Query.value(1).toString()).value_or(0);
    Record.PlannedSeconds = Query.value(2).toInt();
    Record.ShownSeconds = Query.value(3).toDouble();
    const QString End = Query.value(4).toString();
    for (const TEyeBreakEnd Kind :
         {TEyeBreakEnd::Finished, TEyeBreakEnd::Escape, TEyeBreakEnd::Click, TEyeBreakEnd::Quit}) {
      // A word that matches no key leaves End as the record was constructed with.
      if (End == EndKey(Kind)) {
        Record.End = Kind;
      }
    }
    ARecords.push_back(Record);
  }
  // next() returns false at the end as well as on an error, so the error has to be asked for. Rows
  // read before it stay in ARecords.
  return !Query.lastError().isValid() || Fail(Query.lastError());
}

bool THistoryStore::EyeTests(std::vector<TEyeTestRecord>& ARecords) {
  // SQLite takes a negative LIMIT as no limit, so -1 reads every row.
  return EyeTests(0, -1, false, ARecords);
}

bool THistoryStore::Visualizations(std::vector<TVisualizationRecord>& ARecords) {
  return Visualizations(0, -1, false, ARecords);
}

// Returns -1 on failure, because 0 is the answer for an empty table. The table's name goes into
// the text, as SQL cannot bind names, so it must come from the code and not from input.
int THistoryStore::Count(const QString& ATable) {
  if (!FOpen) {
    Fail(tr("记录文件未打开"));
    return -1;
  }
  QSqlQuery Query(Database());
  Query.setForwardOnly(true);
  if (!Query.exec(QStringLiteral("SELECT count(*) FROM %1").arg(ATable)) || !Query.next()) {
    Fail(Query.lastError());
    return -1;
  }
  return Query.value(0).toInt();
}

int THistoryStore::EyeTestCount() {
  return Count(QStringLiteral("eye_tests"));
}

int THistoryStore::VisualizationCount() {
  return Count(QStringLiteral("visualizations"));
}

namespace {

// The order and the slice of a read: the start index gives the rows in order, and SQLite steps
// over the first AOffset entries of the index without reading their rows.
QString Slice(int AOffset, int ACount, bool ANewestFirst) {
  // The id settles the order of rows with the same start. Without it, two slices read one after
  // the other could repeat or miss such a row.
  const QString Order = ANewestFirst ? QStringLiteral(" ORDER BY started DESC, id DESC")
                                     : QStringLiteral(" ORDER BY started, id");
  // The count fills the first place and the offset the second: an offset of 20 and a count of 10
  // give LIMIT 10 OFFSET 20.
  return Order + QStringLiteral(" LIMIT %1 OFFSET %2").arg(ACount).arg(AOffset);
}

} // namespace

bool THistoryStore::EyeTests(int AOffset, int ACount, bool ANewestFirst,
                             std::vector<TEyeTestRecord>& ARecords) {
  ARecords.clear();
  if (!FOpen) {
    return Fail(tr("记录文件未打开"));
  }
  QSqlQuery Query(Database());
  Query.setForwardOnly(true);
  if (!Query.exec(
          QStringLiteral("SELECT started, ended, test_type, difficulty, inverted, right_count,"
                         " wrong_count, score, outcome FROM eye_tests") +
          Slice(AOffset, ACount, ANewestFirst))) {
    return Fail(Query.lastError());
  }
  while (Query.next()) {
    TEyeTestRecord Record;
    Record.StartedMs = UtcMs(Query.value(0).toString()).value_or(0);
    Record.EndedMs = UtcMs(Query.value(1).toString()).value_or(0);
    Record.TestType = Query.value(2).toInt();
    Record.Difficulty = Query.value(3).toInt();
    Record.Inverted = Query.value(4).toInt() != 0;
    Record.Right = Query.value(5).toInt();
    Record.Wrong = Query.value(6).toInt();
    Record.Completed = Query.value(8).toString() == OutcomeCompleted;
    // The NULL of a stopped test reads as 0 here, so the score means something only together with
    // Completed.
    Record.Score = Query.value(7).toInt();
    ARecords.push_back(Record);
  }
  return !Query.lastError().isValid() || Fail(Query.lastError());
}

bool THistoryStore::Visualizations(int AOffset, int ACount, bool ANewestFirst,
                                   std::vector<TVisualizationRecord>& ARecords) {
  ARecords.clear();
  if (!FOpen) {
    return Fail(tr("记录文件未打开"));
  }
  QSqlQuery Query(Database());
  Query.setForwardOnly(true);
  if (!Query.exec(QStringLiteral("SELECT started, ended, script, start_reason, end_reason,"
                                 " played_seconds, paused_seconds FROM visualizations") +
                  Slice(AOffset, ACount, ANewestFirst))) {
    return Fail(Query.lastError());
  }
  while (Query.next()) {
    TVisualizationRecord Record;
    Record.StartedMs = UtcMs(Query.value(0).toString()).value_or(0);
    Record.EndedMs = UtcMs(Query.value(1).toString()).value_or(0);
    Record.Script = Query.value(2).toInt();
    const QString Start = Query.value(3).toString();
    for (const TVisualizationStart Kind :
         {TVisualizationStart::Interval, TVisualizationStart::IdleWait, TVisualizationStart::Manual,
          TVisualizationStart::Menu}) {
      // Compared through StartKey, the same function that wrote the word, so that writing and
      // reading cannot drift apart.
      if (Start == StartKey(Kind)) {
        Record.Start = Kind;
      }
    }
    const QString End = Query.value(4).toString();
    for (const TVisualizationEnd Kind : {TVisualizationEnd::Finished, TVisualizationEnd::Escape,
                                         TVisualizationEnd::Stop, TVisualizationEnd::Quit}) {
      if (End == EndKey(Kind)) {
        Record.End = Kind;
      }
    }
    Record.PlayedSeconds = Query.value(5).toDouble();
    Record.PausedSeconds = Query.value(6).toDouble();
    ARecords.push_back(Record);
  }
  return !Query.lastError().isValid() || Fail(Query.lastError());
}

// These words are in the files already stored: changing one would leave old rows unrecognised. A
// new value needs its case here and a place in the list that Visualizations tries.
QString THistoryStore::StartKey(TVisualizationStart AStart) {
  switch (AStart) {
  case TVisualizationStart::Interval:
    return QStringLiteral("interval");
  case TVisualizationStart::IdleWait:
    return QStringLiteral("idle");
  case TVisualizationStart::Manual:
    return QStringLiteral("manual");
  case TVisualizationStart::Menu:
    return QStringLiteral("menu");
  }
  return QString();
}

// RunsByDay also puts the word for Finished into its query, to count the runs that reached their
// end.
QString THistoryStore::EndKey(TVisualizationEnd AEnd) {
  switch (AEnd) {
  case TVisualizationEnd::Finished:
    return QStringLiteral("finished");
  case TVisualizationEnd::Escape:
    return QStringLiteral("escape");
  case TVisualizationEnd::Stop:
    return QStringLiteral("stop");
  case TVisualizationEnd::Quit:
    return QStringLiteral("quit");
  }
  return QString();
}

QString THistoryStore::EndKey(TEyeBreakEnd AEnd) {
  switch (AEnd) {
  case TEyeBreakEnd::Finished:
    return QStringLiteral("finished");
  case TEyeBreakEnd::Escape:
    return QStringLiteral("escape");
  case TEyeBreakEnd::Click:
    return QStringLiteral("click");
  case TEyeBreakEnd::Quit:
    return QStringLiteral("quit");
  }
  return QString();
}

// Returns false both on an error and when no test was completed. INDEXED BY makes SQLite refuse
// the query if eye_tests_started is missing, so that index may not be dropped or renamed alone.
bool THistoryStore::CompletedTestSpan(std::int64_t& AFirstMs, std::int64_t& ALastMs) {
  if (!FOpen) {
    return Fail(tr("记录文件未打开"));
  }
  QSqlQuery Query(Database());
  Query.setForwardOnly(true);
  // Each end found through the index on the start, from that end inwards (left to itself,
  // SQLite would sort the whole table for it).
  for (const bool Last : {false, true}) {
    if (!Query.exec(
            QStringLiteral("SELECT started FROM eye_tests INDEXED BY eye_tests_started"
                           " WHERE outcome = '%1'"
                           " ORDER BY started %2 LIMIT 1")
                .arg(OutcomeCompleted, Last ? QStringLiteral("DESC") : QStringLiteral("ASC")))) {
      return Fail(Query.lastError());
    }
    if (!Query.next()) {
      return false;
    }
    (Last ? ALastMs : AFirstMs) = UtcMs(Query.value(0).toString()).value_or(0);
  }
  return true;
}

void THistoryStore::ReleaseMemory() {
  if (FOpen) {
    QSqlQuery Query(Database());
    // The result is ignored: if nothing can be released, the store works as before.
    Query.exec(QStringLiteral("PRAGMA shrink_memory"));
  }
#ifdef __GLIBC__
  // What was freed goes back to the system, not only to the C library's pools.
  malloc_trim(0);
#endif
}

// Day D runs from ABounds[D] up to but not including ABounds[D + 1], so N days need N + 1 rising
// bounds. Returns the day to pass as AFrom in the next call, the number of days when done, or -1
// on failure. Entries are appended and the vectors never cleared, so the steps add up to one list.
int THistoryStore::ScoresByDay(const std::vector<std::int64_t>& ABounds, int AFrom, int ARowBudget,
                               std::vector<TScoreDay>& ADays, std::vector<TScore>& AScores) {
  if (!FOpen) {
    Fail(tr("记录文件未打开"));
    return -1;
  }
  const int Days = int(ABounds.size()) - 1;
  if (AFrom >= Days) {
    return Days;
  }
  QSqlQuery Query(Database());
  Query.setForwardOnly(true);
  // The tests in time order from the first day on, from the index of the completed tests alone;
  // each one's time as a number (julianday() is arithmetic on the text, no time zone is looked
  // at), which the days' bounds share out here.
  if (!Query.prepare(
          QStringLiteral("SELECT CAST(round((julianday(started) - 2440587.5) * 86400000) AS"
                         " INTEGER), test_type, difficulty, score FROM eye_tests"
                         " WHERE started >= ? AND started < ? AND outcome = '%1' ORDER BY started")
              .arg(OutcomeCompleted))) {
    Fail(Query.lastError());
    return -1;
  }
  // The bounds are compared as text, so they must be written by the same UtcText as the stored
  // times.
  Query.addBindValue(UtcText(ABounds[std::size_t(AFrom)]));
  Query.addBindValue(UtcText(ABounds.back()));
  if (!Query.exec()) {
    Fail(Query.lastError());
    return -1;
  }
  struct TTypeDay {
    TScoreDay Counts;
    std::int64_t Sum = 0;
    int Scored = 0; // a score of none counts, but has no part in the mean
  };
  std::vector<TTypeDay> Types;
  int Rows = 0;
  // The day's counts, in the order of the types.
  const auto EndDay = [&] {
    std::sort(Types.begin(), Types.end(),
              [](const TTypeDay& A, const TTypeDay& B) { return A.Counts.Type < B.Counts.Type; });
    for (TTypeDay& Type : Types) {
      // For scores of 70, none and 90 the count is 3, but the mean is 160 / 2 = 80. A day without
      // any score gets 0.
      Type.Counts.MeanScore = Type.Scored > 0 ? double(Type.Sum) / Type.Scored : 0;
      Rows += Type.Counts.Count;
      ADays.push_back(Type.Counts);
    }
    Types.clear();
  };
  int Day = AFrom;
  while (Query.next()) {
    // Milliseconds since 1970, worked out by the query: noon of its first day is Julian day
    // 2440588.0, less 2440587.5 is 0.5, times 86400000 is 43200000. The rounding there removes the
    // small error of the floating-point day.
    const std::int64_t Ms = Query.value(0).toLongLong();
    if (Ms >= ABounds[std::size_t(Day) + 1]) {
      EndDay();
      // Passes over days without tests, which get no entry. With bounds 0, 100, 200, 300 a test at
      // 250 after day 0 moves Day to 1 and then to 2.
      while (Day + 1 < Days && Ms >= ABounds[std::size_t(Day) + 1]) {
        ++Day;
      }
      // The rest in the next step, from this test's day on.
      if (Rows >= ARowBudget) {
        // The row at hand has not been added yet, so the next call reads it again and nothing is
        // counted twice. The budget is looked at between days alone: with 100, days of 60 and 50
        // tests are both finished before the step ends.
        return Day;
      }
    }
    // SQLite's integers come as 64 bits: read as such, without QVariant's general conversion.
    TScore Score;
    Score.Day = Day;
    Score.Type = int(Query.value(1).toLongLong());
    Score.Difficulty = int(Query.value(2).toLongLong());
    const QVariant Value = Query.value(3);
    Score.Score = int(Value.toLongLong());
    AScores.push_back(Score);
    auto Found = std::find_if(Types.begin(), Types.end(), [&](const TTypeDay& AType) {
      return AType.Counts.Type == Score.Type;
    });
    if (Found == Types.end()) {
      // The first test of a type on this day sets both ends of its range; starting from 0 would
      // give a lowest difficulty that nobody had.
      TTypeDay First;
      First.Counts.Day = Day;
      First.Counts.Type = Score.Type;
      First.Counts.LowestDifficulty = Score.Difficulty;
      First.Counts.HighestDifficulty = Score.Difficulty;
      Found = Types.insert(Types.end(), First);
    }
    TScoreDay& Counts = Found->Counts;
    ++Counts.Count;
    Counts.LowestDifficulty = std::min(Counts.LowestDifficulty, Score.Difficulty);
    Counts.HighestDifficulty = std::max(Counts.HighestDifficulty, Score.Difficulty);
    // Asked of the value itself, since the conversion above has already turned NULL into 0.
    if (!Value.isNull()) {
      Found->Sum += Score.Score;
      ++Found->Scored;
    }
  }
  if (Query.lastError().isValid()) {
    Fail(Query.lastError());
    return -1;
  }
  // The last day has no later row to close it. With no rows at all this adds nothing.
  EndDay();
  return Days;
}

// Looks from AFromMs up to but not including AToMs. False means no such test or an error, and
// FLastError is set just for the error.
bool THistoryStore::FirstCompletedTest(int AType, std::int64_t AFromMs, std::int64_t AToMs,
                                       std::int64_t& AMs) {
  if (!FOpen) {
    return Fail(tr("记录文件未打开"));
  }
  QSqlQuery Query(Database());
  Query.setForwardOnly(true);
  if (!Query.prepare(QStringLiteral("SELECT started FROM eye_tests"
                                    " WHERE started >= ? AND started < ? AND outcome = '%1'"
                                    " AND test_type = ? ORDER BY started LIMIT 1")
                         .arg(OutcomeCompleted))) {
    return Fail(Query.lastError());
  }
  Query.addBindValue(UtcText(AFromMs));
  Query.addBindValue(UtcText(AToMs));
  Query.addBindValue(AType);
  if (!Query.exec()) {
    return Fail(Query.lastError());
  }
  if (!Query.next()) {
    if (Query.lastError().isValid()) {
      Fail(Query.lastError());
    }
    return false;
  }
  AMs = UtcMs(Query.value(0).toString()).value_or(0);
  return true;
}

// Gives the newest ACount scores in order of time, oldest first. Of 60, 70, 80, 90 with a count of
// 3, the query yields 90, 80, 70, and the reversal makes it 70, 80, 90.
bool THistoryStore::LastScores(int AType, int ADifficulty, int ACount, std::vector<int>& AScores) {
  AScores.clear();
  if (!FOpen) {
    return Fail(tr("记录文件未打开"));
  }
  QSqlQuery Query(Database());
  Query.setForwardOnly(true);
  // From the newest end of the start index: the kind's last tests are near it.
  if (!Query.prepare(QStringLiteral("SELECT score FROM eye_tests INDEXED BY eye_tests_started"
                                    " WHERE outcome = '%1' AND test_type = ? AND difficulty = ?"
                                    " ORDER BY started DESC LIMIT ?")
                         .arg(OutcomeCompleted))) {
    return Fail(Query.lastError());
  }
  Query.addBindValue(AType);
  Query.addBindValue(ADifficulty);
  Query.addBindValue(ACount);
  if (!Query.exec()) {
    return Fail(Query.lastError());
  }
  while (Query.next()) {
    AScores.push_back(Query.value(0).toInt());
  }
  if (Query.lastError().isValid()) {
    // A partial list would look like a shorter history, so a failure leaves none.
    AScores.clear();
    return Fail(Query.lastError());
  }
  std::reverse(AScores.begin(), AScores.end());
  return true;
}

// Uses the same bounds and the same return value as ScoresByDay, but asks one query a day, so
// empty days cost something too. Entries are appended to ADays.
int THistoryStore::RunsByDay(const std::vector<std::int64_t>& ABounds, int AFrom, int ARowBudget,
                             std::vector<TRunDay>& ADays) {
  if (!FOpen) {
    Fail(tr("记录文件未打开"));
    return -1;
  }
  // The days in one read transaction: one snapshot of the file, and one lock taken, not one a
  // day.
  TReadTransaction Snapshot(Database());
  // Declared after Snapshot and so destroyed before it: the statement is gone when the transaction
  // is committed.
  QSqlQuery Query(Database());
  Query.setForwardOnly(true);
  // The comparison yields 1 or 0, so its sum counts the finished runs. A sum over no rows is NULL,
  // which coalesce turns into 0.
  if (!Query.prepare(QStringLiteral("SELECT count(*), coalesce(sum(end_reason = '%1'), 0)"
                                    " FROM visualizations WHERE started >= ? AND started < ?")
                         .arg(EndKey(TVisualizationEnd::Finished)))) {
    Fail(Query.lastError());
    return -1;
  }
  int Day = AFrom;
  // With a budget of 100, empty days at 16 each stand at 96 after six, so a seventh is read and
  // the step ends at 112. A positive budget thus gets at least one day done in each call.
  for (int Rows = 0; Day + 1 < int(ABounds.size()) && Rows < ARowBudget; ++Day) {
    Query.bindValue(0, UtcText(ABounds[std::size_t(Day)]));
    Query.bindValue(1, UtcText(ABounds[std::size_t(Day) + 1]));
    if (!Query.exec() || !Query.next()) {
      Fail(Query.lastError());
      return -1;
    }
    const int Count = Query.value(0).toInt();
    if (Count > 0) {
      const int Finished = Query.value(1).toInt();
      // Days without runs get no entry, so the day's number is stored with the counts.
      ADays.push_back({Day, Finished, Count - Finished});
    }
    Rows += Count + DayQueryCost;
  }
  return Day;
}
