#pragma once
// The notice before an automatic start: a desktop notification with the three choices, or,
// when no notification server takes it or the server fails while it shows, the corner window
// TFmStartNotice counting down the same seconds.
#include "TFmStartNotice.h"
#include "platform/TTimer.h"

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

class TStartNotice : public QObject {
  Q_OBJECT
public:
  enum class TChoice { Postpone, Skip, StartNow };

  TStartNotice();
  ~TStartNotice() override;

  // Shows that an automatic start comes in ASeconds; "推迟" moves it APostponeMinutes.
  // AOnChoice hears the user's choice, once; letting the countdown run out chooses nothing.
  // AIconFile is the program's icon, for a desktop that has no themed one.
  void Show(int ASeconds, int APostponeMinutes, const QString& AIconFile,
            std::function<void(TChoice)> AOnChoice);
  // Takes the notice away, wherever it shows; AOnChoice hears nothing more.
  void Close();
  bool Showing() const { return bool(FOnChoice); }
  // The corner window, once it was needed.
  TFmStartNotice* Corner() const { return FCorner.get(); }

private:
  TTimer TmCountdown; // the corner window's second
  void ShowCorner();
  void Choose(TChoice AChoice);
  int SecondsLeft() const;

  std::unique_ptr<TFmStartNotice> FCorner;
  std::function<void(TChoice)> FOnChoice;
  std::int64_t FStartAt = 0; // the start announced, on the platform's tick count
  int FPostponeMinutes = 5;
};
