#pragma once
// The program's history for one run: opens the file at start (a file renamed aside is told in a
// box), adds a row as each eye test, visualization and eye break ends, and tells the first failure
// of the run in a box, not one per row: the program goes on and what is stored stays.
#include "HistoryRecords.h"
#include "THistoryStore.h"

#include <QCoreApplication>
#include <functional>

class THistoryRecorder {
  Q_DECLARE_TR_FUNCTIONS(THistoryRecorder)
public:
  explicit THistoryRecorder(const QString& AFile);

  // Opens the file if there is one: the first row makes it.
  void Open();
  void Record(const TEyeTestRecord& ARecord);
  void Record(const TVisualizationRecord& ARecord);
  void Record(const TEyeBreakRecord& ARecord);
  THistoryStore& Store() { return FStore; }
  // Where SQLite found the file damaged, has it checked whole and renamed aside (told in a box),
  // and a new one started. False when no file is open afterwards.
  bool Recover();
  // Called after a row was added.
  std::function<void()> OnRecorded;

private:
  // A closed store is opened again first: the disk may have room or be writable by now. A file
  // renamed aside on the way is told in a box.
  bool Ready();
  bool Open(bool AMakeNew, bool ACheckAll);
  // Adds one row with AAddRow, or tells why it could not be added (once a run).
  void Add(const std::function<bool()>& AAddRow);
  void ReportFailure(const QString& AReason);
  THistoryStore FStore;
  QString FOpenProblem;
  bool FReported = false; // a failure of this run has been told
};
