#include "TForm1.h"

#include "history/THistoryRecorder.h"

void TForm1::UseHistoryFile(const QString& AFile) {
  FHistory = std::make_unique<THistoryRecorder>(AFile);
  FHistory->Open();
}
