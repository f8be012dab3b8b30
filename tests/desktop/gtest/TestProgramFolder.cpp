/*
 * Fills a temporary folder with scripts and settings; the first step that fails skips the rest and
 * leaves FWritten false.
 */
#include "TestProgramFolder.h"

#include <QDir>
#include <QFile>

namespace {

bool WriteFile(const QString& AFile, const char* AText) {
  QFile File(AFile);
  const QByteArray Text(AText);
  // QFile buffers writes, so a full disk may show up only at the flush.
  return File.open(QIODevice::WriteOnly) && File.write(Text) == Text.size() && File.flush();
}

} // namespace

// FPath is built from FFolder, so FFolder must stay declared before it.
TTestProgramFolder::TTestProgramFolder(const char* AScript, const char* AOptions)
    : FPath(FFolder.path() + u'/') {
  FWritten = FFolder.isValid() && QDir(FPath).mkpath(QStringLiteral("Script"));
  for (int N = 1; N <= 5 && FWritten; ++N) {
    FWritten = WriteFile(FPath + QStringLiteral("Script/Script%1.ini").arg(N), AScript);
  }
  FWritten = FWritten && WriteFile(OptionsFile(), AOptions);
}
