// Makes a history file of a given number of rows for bench/startup.sh.
//   history_fill FILE ROWS
#include "bench/HistoryFill.h"
#include "platform/fake/TFakePlatform.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication App(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: history_fill FILE ROWS\n");
    return 2;
  }
  TFakePlatform Fake;
  return FillHistory(QString::fromLocal8Bit(argv[1]), std::atoll(argv[2]),
                     QDateTime::currentMSecsSinceEpoch())
             ? 0
             : 1;
}
