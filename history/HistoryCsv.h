#pragma once
// The history as one CSV file: its tables in time order, a "kind" column telling them apart,
// UTF-8 with a byte order mark and CRLF line ends, so that spreadsheet programs on Linux and on
// Windows read the text right.
#include "HistoryRecords.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class THistoryStore;

// One line of the file with its CRLF: a field that holds a comma, a quote or a line end is quoted,
// its quotes doubled (RFC 4180). The history's own fields hold none today; a free-text field
// would.
QByteArray CsvLine(const QStringList& AFields);

// An eye break's row fills the visualization's columns it shares: "end" (finished, or how it was
// ended early) and "played_seconds" (how long it showed).
QByteArray HistoryCsv(const std::vector<TEyeTestRecord>& AEyeTests,
                      const std::vector<TVisualizationRecord>& AVisualizations,
                      const std::vector<TEyeBreakRecord>& AEyeBreaks = {});

// Reads every row of AStore and replaces APath with their CSV at once; false with the reason in
// AError when the rows could not be read or the file not written (an old file is then kept).
bool ExportHistoryCsv(THistoryStore& AStore, const QString& APath, QString& AError);
