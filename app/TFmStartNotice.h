#pragma once
// The notice before an automatic start when no notification server takes it: a small
// stay-on-top window in the bottom right corner of the primary screen with the countdown and
// the three choices. It does not take the keyboard from the window the user works in.
#include <QWidget>

class QLabel;
class QPushButton;

class TFmStartNotice : public QWidget {
  Q_OBJECT
public:
  TFmStartNotice();

  // Shows the window with ASeconds left and the postpone button for APostponeMinutes.
  void ShowCountdown(int ASeconds, int APostponeMinutes);
  void SetSecondsLeft(int ASeconds);

  // The notice's texts, in this window and in the desktop notification alike.
  static QString CountdownText(int ASeconds);
  static QString PostponeText(int AMinutes);
  static QString SkipText();
  static QString StartNowText();

  QLabel* LbCountdown = nullptr;
  QPushButton* BtPostpone = nullptr;
  QPushButton* BtSkip = nullptr;
  QPushButton* BtStartNow = nullptr;
};
