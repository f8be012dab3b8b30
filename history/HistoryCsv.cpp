/*
 * Turns the records of finished tests, visualizations and breaks into CSV text and writes it to
 * disk. ExportHistoryCsv reads the rows from the store, HistoryCsv merges them by start time, and
 * CsvLine escapes and joins one row at a time before ReplaceFile gets the whole text. The three
 * row builders each return fifteen fields in the order of Header, empty where a column does not
 * apply, so a new column must go into Header and all three together.
 */
#include "HistoryCsv.h"

#include "THistoryStore.h"
#include "UtcTime.h"
#include "platform/ReplaceFile.h"

#include <QCoreApplication>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <limits>

namespace {

const char* const Header = "kind,started,ended,test_type,difficulty,inverted,right,wrong,score,"
                           "outcome,script,start,end,played_seconds,paused_seconds";

// A type outside 0 to 2 is written as its number, so 7 gives "7" and the row still shows what was
// stored.
QString TestTypeKey(int AType) {
  switch (AType) {
  case 0:
    return QStringLiteral("color");
  case 1:
    return QStringLiteral("lines");
  case 2:
    return QStringLiteral("symbols");
  default:
    return QString::number(AType);
  }
}

// QString::number ignores the locale, so the decimal sign is a point and cannot split the field:
// 12.5 gives "12.500".
QString Seconds(double AValue) {
  return QString::number(AValue, 'f', 3);
}

// A field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line end.
QString Field(const QString& AValue) {
  if (!AValue.contains(QLatin1Char(',')) && !AValue.contains(QLatin1Char('"')) &&
      !AValue.contains(QLatin1Char('\r')) && !AValue.contains(QLatin1Char('\n'))) {
    return AValue;
  }
  QString Quoted = AValue;
  // The inner quotes are doubled before the outer ones are added, or those would be doubled too:
  // a"b becomes "a""b".
  Quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return QLatin1Char('"') + Quoted + QLatin1Char('"');
}

// Difficulty index 3 is written as 15 and 0 as 0, while -1 leaves the field empty. A stopped
// test's score is empty too, since a 0 would read as a result.
QStringList EyeTestLine(const TEyeTestRecord& ARecord) {
  return {QStringLiteral("eye_test"),
          UtcText(ARecord.StartedMs),
          UtcText(ARecord.EndedMs),
          TestTypeKey(ARecord.TestType),
          ARecord.Difficulty >= 0 ? QString::number(ARecord.Difficulty * 5) : QString(),
          QString::number(ARecord.Inverted ? 1 : 0),
          QString::number(ARecord.Right),
          QString::number(ARecord.Wrong),
          ARecord.Completed ? QString::number(ARecord.Score) : QString(),
          ARecord.Completed ? QStringLiteral("completed") : QStringLiteral("stopped"),
          QString(),
          QString(),
          QString(),
          QString(),
          QString()};
}

QStringList VisualizationLine(const TVisualizationRecord& ARecord) {
  return {QStringLiteral("visualization"),
          UtcText(ARecord.StartedMs),
          UtcText(ARecord.EndedMs),
          QString(),
          QString(),
          QString(),
          QString(),
          QString(),
          QString(),
          QString(),
          QString::number(ARecord.Script),
          THistoryStore::StartKey(ARecord.Start),
          THistoryStore::EndKey(ARecord.End),
          Seconds(ARecord.PlayedSeconds),
          Seconds(ARecord.PausedSeconds)};
}

QStringList EyeBreakLine(const TEyeBreakRecord& ARecord) {
  // Fifteen empty strings, filled by position: the indexes are Header's columns counted from 0, so
  // 12 is "end" and 13 "played_seconds".
  QStringList Line(15);
  Line[0] = QStringLiteral("eye_break");
  Line[1] = UtcText(ARecord.StartedMs);
  Line[2] = UtcText(ARecord.EndedMs);
  Line[12] = THistoryStore::EndKey(ARecord.End);
  Line[13] = Seconds(ARecord.ShownSeconds);
  return Line;
}

} // namespace

QByteArray CsvLine(const QStringList& AFields) {
  QStringList Fields;
  for (const QString& Value : AFields) {
    Fields << Field(Value);
  }
  return Fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

QByteArray HistoryCsv(const std::vector<TEyeTestRecord>& AEyeTests,
                      const std::vector<TVisualizationRecord>& AVisualizations,
                      const std::vector<TEyeBreakRecord>& AEyeBreaks) {
  QByteArray Csv("\xEF\xBB\xBF");
  Csv += Header;
  Csv += "\r\n";
  // The lists are in time order: merged, of rows that started together an eye test first, then
  // a visualization, then an eye break.
  std::size_t E = 0;
  std::size_t V = 0;
  std::size_t B = 0;
  // Stands in for the start of a list that has run out, so the others go first. Tests at 100 and
  // 300, a visualization at 100 and a break at 200 come out as test, visualization, break, test.
  constexpr std::int64_t None = std::numeric_limits<std::int64_t>::max();
  while (E < AEyeTests.size() || V < AVisualizations.size() || B < AEyeBreaks.size()) {
    const std::int64_t Test = E < AEyeTests.size() ? AEyeTests[E].StartedMs : None;
    const std::int64_t Run = V < AVisualizations.size() ? AVisualizations[V].StartedMs : None;
    const std::int64_t Break = B < AEyeBreaks.size() ? AEyeBreaks[B].StartedMs : None;
    if (E < AEyeTests.size() && Test <= Run && Test <= Break) {
      Csv += CsvLine(EyeTestLine(AEyeTests[E++]));
    } else if (V < AVisualizations.size() && Run <= Break) {
      Csv += CsvLine(VisualizationLine(AVisualizations[V++]));
    } else {
      Csv += CsvLine(EyeBreakLine(AEyeBreaks[B++]));
    }
  }
  return Csv;
}

bool ExportHistoryCsv(THistoryStore& AStore, const QString& APath, QString& AError) {
  std::vector<TEyeTestRecord> EyeTests;
  std::vector<TVisualizationRecord> Visualizations;
  std::vector<TEyeBreakRecord> EyeBreaks;
  // The first read that fails ends the chain, so LastError is asked right after it and APath is
  // not touched. A store that is not open gives the header line alone.
  if (AStore.IsOpen() && (!AStore.EyeTests(EyeTests) || !AStore.Visualizations(Visualizations) ||
                          !AStore.EyeBreaks(EyeBreaks))) {
    AError = AStore.LastError();
    return false;
  }
  // Cleared first, so that an error left by an earlier call is not reported as the reason; if it
  // is still 0 after a failure, the general text is used.
  errno = 0;
  if (!ReplaceFile(APath, HistoryCsv(EyeTests, Visualizations, EyeBreaks))) {
    AError = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno))
                        : QCoreApplication::translate("HistoryCsv", "无法写入");
    return false;
  }
  return true;
}
