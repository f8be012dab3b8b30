/*
 * Passes finished records to the store and turns its failures into message boxes. Both Record
 * overloads go through Add, which opens the store if needed, runs the insert and then either
 * reports the failure or calls OnRecorded.
 */
#include "THistoryRecorder.h"

#include "platform/Platform.h"

THistoryRecorder::THistoryRecorder(const QString& AFile) : FStore(AFile) {}

// A missing file gives false with an empty problem, so a first run starts without a message.
void THistoryRecorder::Open() {
  if (!Open(false) && !FOpenProblem.isEmpty()) {
    ReportFailure(FOpenProblem);
  }
}

bool THistoryRecorder::Ready() {
  return FStore.IsOpen() || Open(true);
}

bool THistoryRecorder::Open(bool AMakeNew) {
  const THistoryStore::TOpenResult Result = FStore.Open(true, AMakeNew);
  if (!Result.MovedAsideTo.isEmpty()) {
    Platform().Dialogs->ShowMessage(
        tr("记录文件 %1 无法使用 (%2)，已改名为 %3。已开始新的记录文件。")
            .arg(FStore.File(), Result.Problem, Result.MovedAsideTo));
  }
  // Kept for Add, which reports it when Ready fails.
  FOpenProblem = Result.Problem;
  return Result.Opened;
}

void THistoryRecorder::Record(const TEyeTestRecord& ARecord) {
  Add([&] { return FStore.Add(ARecord); });
}

void THistoryRecorder::Record(const TVisualizationRecord& ARecord) {
  Add([&] { return FStore.Add(ARecord); });
}

// AAddRow runs before Add returns, so the callers' lambdas may capture the record by reference.
void THistoryRecorder::Add(const std::function<bool()>& AAddRow) {
  if (!Ready()) {
    ReportFailure(FOpenProblem);
  } else if (!AAddRow()) {
    ReportFailure(FStore.LastError());
  } else if (OnRecorded) {
    OnRecorded();
  }
}

void THistoryRecorder::ReportFailure(const QString& AReason) {
  if (FReported) {
    return;
  }
  FReported = true;
  Platform().Dialogs->ShowError(tr("无法写入记录文件 %1: %2\n程序照常运行，已保存的记录不受影响。"
                                   "本次运行中不再提示此错误。")
                                    .arg(FStore.File(), AReason));
}
