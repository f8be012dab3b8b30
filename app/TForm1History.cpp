/*
 * Keeps eye test results in a history file and shows them in a window made at the first request. A
 * new record reloads that window while it is visible, and a completed test may also make the test
 * page tell of falling scores.
 */
#include "TForm1.h"

#include "eyetest/TEyeTestPage.h"
#include "history/ScoreTrend.h"
#include "history/THistoryRecorder.h"
#include "history/THistoryWindow.h"

void TForm1::UseHistoryFile(const QString& AFile) {
  // The window was made on the old recorder's store, so it goes before that recorder is replaced;
  // the next History1Click makes one on the new store.
  FHistoryWindow.reset();
  FHistory = std::make_unique<THistoryRecorder>(AFile);
  FHistory->OnRecorded = [this] {
    if (FHistoryWindow && FHistoryWindow->isVisible()) {
      FHistoryWindow->Reload();
    }
  };
  FHistory->Open();
}

void TForm1::History1Click() {
  if (!FHistory) {
    return;
  }
  if (!FHistoryWindow) {
    FHistoryWindow = std::make_unique<THistoryWindow>(FHistory->Store());
    FHistoryWindow->OnDamaged = [this] { FHistory->Recover(); };
    if (!windowIcon().isNull()) {
      FHistoryWindow->setWindowIcon(windowIcon());
    }
  }
  FHistoryWindow->ShowWindow();
}

void TForm1::EyeTestEnded(const TEyeTestRecord& ARecord) {
  if (!FHistory) {
    return;
  }
  FHistory->Record(ARecord);
  if (!ARecord.Completed || !FHistory->Store().IsOpen()) {
    return;
  }
  // The thirteen a fall is judged on, and the one before, to tell it only as it begins.
  std::vector<int> Scores;
  if (FHistory->Store().LastScores(ARecord.TestType, ARecord.Difficulty, 14, Scores) &&
      ScoresTurnedLower(Scores)) {
    TbShEyesExamination->TellScoresLower();
  }
}
