#include "HistoryCsv.h"

#include "THistoryStore.h"
#include "UtcTime.h"
#include "platform/ReplaceFile.h"

#include <QCoreApplication>
#include <QStringList>
#include <cerrno>
#include <cstring>

namespace {

const char* const Header = "kind,started,ended,test_type,difficulty,inverted,right,wrong,score,"
                           "outcome,script,start,end,played_seconds,paused_seconds";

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
  Quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return QLatin1Char('"') + Quoted + QLatin1Char('"');
}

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

} // namespace

QByteArray CsvLine(const QStringList& AFields) {
  QStringList Fields;
  for (const QString& Value : AFields) {
    Fields << Field(Value);
  }
  return Fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

QByteArray HistoryCsv(const std::vector<TEyeTestRecord>& AEyeTests,
                      const std::vector<TVisualizationRecord>& AVisualizations) {
  QByteArray Csv("\xEF\xBB\xBF");
  Csv += Header;
  Csv += "\r\n";
  // Both lists are in time order: merged, an eye test first when both started together.
  std::size_t E = 0;
  std::size_t V = 0;
  while (E < AEyeTests.size() || V < AVisualizations.size()) {
    if (V == AVisualizations.size() ||
        (E < AEyeTests.size() && AEyeTests[E].StartedMs <= AVisualizations[V].StartedMs)) {
      Csv += CsvLine(EyeTestLine(AEyeTests[E++]));
    } else {
      Csv += CsvLine(VisualizationLine(AVisualizations[V++]));
    }
  }
  return Csv;
}

bool ExportHistoryCsv(THistoryStore& AStore, const QString& APath, QString& AError) {
  std::vector<TEyeTestRecord> EyeTests;
  std::vector<TVisualizationRecord> Visualizations;
  if (AStore.IsOpen() && (!AStore.EyeTests(EyeTests) || !AStore.Visualizations(Visualizations))) {
    AError = AStore.LastError();
    return false;
  }
  errno = 0;
  if (!ReplaceFile(APath, HistoryCsv(EyeTests, Visualizations))) {
    AError = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno))
                        : QCoreApplication::translate("HistoryCsv", "无法写入");
    return false;
  }
  return true;
}
