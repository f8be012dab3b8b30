#include "TForm1.h"

#include "history/THistoryRecorder.h"
#include "history/THistoryWindow.h"

void TForm1::UseHistoryFile(const QString& AFile) {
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
