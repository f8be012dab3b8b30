#pragma once
// mirovale --export-history FILE.csv: the history of the layout this executable runs from,
// written as CSV without a display or the instance lock (a running program may go on writing).
#include <QStringList>

// 0 when the file was written, 1 when the history could not be read or the file not written,
// 2 when no file was named.
int RunHistoryExport(const QStringList& AArguments);
