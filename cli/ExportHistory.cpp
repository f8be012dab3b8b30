#include "ExportHistory.h"

#include "TAnswerLanguage.h"
#include "base/SystemLayout.h"
#include "history/HistoryCsv.h"
#include "history/THistoryStore.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

int Fail(const QString& AText) {
  std::fputs(qPrintable(QStringLiteral("mirovale: ") + AText + u'\n'), stderr);
  return 1;
}

} // namespace

int RunHistoryExport(const QStringList& AArguments) {
  // Before the first text: the answers are in the user's language.
  const TAnswerLanguage Language;
  if (AArguments.size() != 1 || AArguments.first().isEmpty()) {
    std::fputs(qPrintable(QCoreApplication::translate("CommandLine",
                                                      "mirovale: --export-history 需要一个文件名: "
                                                      "mirovale --export-history 文件.csv\n")),
               stderr);
    return 2;
  }
  const TAppLayout Layout = RunningLayout();
  // A history that is missing gives a file of the header alone; one that cannot be used is left
  // for the program to rename aside at its next start.
  THistoryStore Store(Layout.HistoryFile);
  const THistoryStore::TOpenResult Opened = Store.Open(false, false);
  if (!Opened.Opened && !Opened.Problem.isEmpty()) {
    return Fail(QCoreApplication::translate("CommandLine", "无法读取记录文件 %1: %2")
                    .arg(Layout.HistoryFile, Opened.Problem));
  }
  QString Error;
  if (!ExportHistoryCsv(Store, AArguments.first(), Error)) {
    return Fail(QCoreApplication::translate("CommandLine", "无法写入 %1: %2")
                    .arg(AArguments.first(), Error));
  }
  return 0;
}
