#pragma once
// A figure for driving the sequencer by itself: it runs for a set number of 25 ms frames,
// freezes while suspended, and records what happened to it in a shared log.
#include "figures/TFigure.h"
#include "platform/Platform.h"
#include "platform/TTimer.h"

#include <QString>
#include <QStringList>
#include <functional>

class TStubFigure : public TFigure {
public:
  TStubFigure(QString AName, int AFrames, QStringList& ALog)
      : FName(std::move(AName)), FFrames(AFrames), FLog(ALog) {
    TmStep.SetInterval(25);
    TmStep.OnTimer = [this] {
      if (++Frame >= FFrames) {
        TmStep.SetEnabled(false);
        Active = false;
        Note(QStringLiteral("end"));
      }
    };
  }
  ~TStubFigure() override { Note(QStringLiteral("destroy")); }

  bool SetCoord(int, int, int, int) override { return !Active; }
  bool SetCoordCenter(TPoint, int, int) override { return !Active; }
  void StartAnimation(int AInterval) override {
    if (Active) {
      return;
    }
    Interval = AInterval;
    Active = true;
    Note(QStringLiteral("start"));
    TmStep.SetEnabled(true);
    if (OnStart) {
      // Stands for a modal box: the caller may be re-entered and this figure destroyed.
      const auto Callback = OnStart;
      Callback();
    }
  }
  void ContinueAnimation(bool AContinue) override {
    if (Active) {
      TmStep.SetEnabled(AContinue);
    }
  }

  int Frame = 0;
  int Interval = 0;
  std::function<void()> OnStart;
  TTimer TmStep;

private:
  void Note(const QString& AWhat) {
    FLog << QStringLiteral("%1 %2 %3").arg(Platform().Timers->TickCount()).arg(FName, AWhat);
  }
  QString FName;
  int FFrames;
  QStringList& FLog;
};
