#pragma once
// The backdrop of a visualization: a borderless, stay-on-top black form with a short note in the
// middle. Created hidden at start; the sequencer sizes, colours, shows and hides it.
#include "platform/TTimer.h"
#include "platform/Types.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;

class TFmBackGround : public QWidget {
  Q_OBJECT
public:
  TFmBackGround();
  ~TFmBackGround() override;

  // Covers the primary screen (AWidth x AHeight device pixels at 0,0) in AColor and takes the
  // keyboard, so that Esc reaches the program's message filter while the visualization is in
  // front. Every other monitor is covered in the same colour by a plain window of its own, also
  // one that is added while the backdrop shows; a monitor that goes is released.
  void ShowCovering(int AWidth, int AHeight, TColor AColor);
  // Hides the backdrop and the other monitors' covers.
  void HideCovering();
  // The form's colour as the sequencer last set it.
  TColor Color() const { return FColor; }
  // Shows the keys' one-line hint at the bottom of the primary monitor for AMs, while the
  // backdrop shows.
  void ShowKeyHint(int AMs);
  // A figure's window AWindow now shows: the hint moves to the top of the monitor if it would lie
  // under it, and goes if it would lie under it there too. Where the window lies (device pixels of
  // the screen) is asked of the screens only while the hint or the paused note shows, and when
  // the paused note comes: the rest of the time it is not needed.
  void KeepHintClearOf(QWidget& AWindow);
  // The window last shown to KeepHintClearOf is about to go: where it lay is kept for the paused
  // note.
  void ForgetFigureWindow();
  // Shows (true) or takes away (false) the note that the visualization is paused, at the top of
  // the primary monitor, or at its bottom when the last figure shown lies under the top place.
  void ShowPausedNote(bool AShow);
  // The windows covering the other monitors while the backdrop shows.
  const std::vector<std::unique_ptr<QWidget>>& Covers() const { return FCovers; }

  QLabel* LbHelp = nullptr;
  QLabel* LbKeyHint = nullptr; // hidden unless ShowKeyHint is showing it
  QLabel* LbPaused = nullptr;  // "已暂停", hidden unless ShowPausedNote is showing it
  TTimer TmKeyHint;

protected:
  void resizeEvent(QResizeEvent* AEvent) override;

private:
  void SetColor(TColor AColor);
  void CoverOtherMonitors();
  void PlaceNote();
  // The hint's place at the bottom (or top) of the form, in device pixels.
  QRect KeyHintRect(bool AAtTop) const { return NoteRect(*LbKeyHint, AAtTop); }
  // The place of a one-line note ALabel, centred at the bottom (or top) of the form.
  QRect NoteRect(const QLabel& ALabel, bool AAtTop) const;
  void PlacePausedNote();
  // Reads where the last figure window shown lies, while it is there.
  void ReadFigureArea();
  QRect FFigureArea; // the last figure shown, in device pixels; empty before the first
  QPointer<QWidget> FFigureWindow;
  bool FKeyHintAtTop = false;
  TColor FColor = 0;
  // Where the backdrop was placed: the server may not show it there yet when the covers are
  // worked out.
  TRect FPlaced{};
  std::vector<std::unique_ptr<QWidget>> FCovers;
};
