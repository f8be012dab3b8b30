// The test process's own memory, for tests that bound what a large input costs.
#pragma once

#include <QByteArray>
#include <QFile>

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"), or -1.
inline qint64 StatusKb(const char* AField) {
  QFile Status(QStringLiteral("/proc/self/status"));
  if (!Status.open(QIODevice::ReadOnly)) {
    return -1;
  }
  for (const QByteArray& Line : Status.readAll().split('\n')) {
    if (Line.startsWith(AField)) {
      return Line.mid(qsizetype(qstrlen(AField))).trimmed().split(' ').first().toLongLong();
    }
  }
  return -1;
}

// Sets the peak back to what is resident now, so that the next reading is the peak of what
// follows.
inline bool ResetPeak() {
  QFile ClearRefs(QStringLiteral("/proc/self/clear_refs"));
  return ClearRefs.open(QIODevice::WriteOnly) && ClearRefs.write("5") == 1;
}
