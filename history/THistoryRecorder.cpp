/*
 * Turns each finished record into one stored row: a closed store is opened first, and a row
 * refused because of damage is tried once more in a fresh file. The Record overloads just wrap
 * their record in a lambda, so Add holds the single path of opening, inserting, recovering and
 * reporting. FOpenProblem carries the reason of the latest opening to whichever report needs it.
 */
#include "THistoryRecorder.h"

#include "platform/Platform.h"

THistoryRecorder::THistoryRecorder(const QString& AFile) : FStore(AFile) {}

void THistoryRecorder::Open() {
  // A missing file leaves FOpenProblem empty, so a first start without any history stays silent.
  if (!Open(false, false) && !FOpenProblem.isEmpty()) {
    ReportFailure(FOpenProblem);
  }
}

bool THistoryRecorder::Ready() {
  return FStore.IsOpen() || Open(true, false);
}

bool THistoryRecorder::Recover() {
  return FStore.Damaged() ? Open(true, true) : FStore.IsOpen();
}

bool THistoryRecorder::Open(bool AMakeNew, bool ACheckAll) {
  const THistoryStore::TOpenResult Result = FStore.Open(true, AMakeNew, ACheckAll);
  if (!Result.MovedAsideTo.isEmpty()) {
    Platform().Dialogs->ShowMessage(
        tr("记录文件 %1 无法使用 (%2)，已改名为 %3。已开始新的记录文件。")
            .arg(FStore.File(), Result.Problem, Result.MovedAsideTo));
  }
  FOpenProblem = Result.Problem;
  return Result.Opened;
}

void THistoryRecorder::Record(const TEyeTestRecord& ARecord) {
  Add([&] { return FStore.Add(ARecord); });
}

void THistoryRecorder::Record(const TVisualizationRecord& ARecord) {
  Add([&] { return FStore.Add(ARecord); });
}

void THistoryRecorder::Record(const TEyeBreakRecord& ARecord) {
  Add([&] { return FStore.Add(ARecord); });
}

void THistoryRecorder::Add(const std::function<bool()>& AAddRow) {
  if (!Ready()) {
    ReportFailure(FOpenProblem);
    return;
  }
  bool Added = AAddRow();
  // A damaged file goes aside and the row into a new one.
  if (!Added && FStore.Damaged() && Recover()) {
    Added = AAddRow();
  }
  if (!Added) {
    // When recovery failed the store is closed, and the reason is then the one its opening left.
    ReportFailure(FStore.IsOpen() ? FStore.LastError() : FOpenProblem);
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
