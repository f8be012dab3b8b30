#include "TEyeBreaks.h"

#include "TBlinkCue.h"
#include "TFmEyeBreak.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <algorithm>

TEyeBreaks::TEyeBreaks(int AMinuteMs) : FTimer(AMinuteMs) {
  FTimer.Holds = [this] { return Holds ? Holds() : TEyeBreakHold::None; };
  FTimer.OnBegin = [this] { Begin(); };
  FTimer.OnEnd = [this](const TEyeBreakRecord& ARecord) { Ended(ARecord); };
  TmFrame.SetInterval(FrameMs);
  TmFrame.OnTimer = [this] { Frame(); };
}

TEyeBreaks::~TEyeBreaks() {
  FTimer.End(TEyeBreakEnd::Quit);
}

void TEyeBreaks::Begin() {
  // A window near the top of each monitor, its size in proportion to the monitor's height, so
  // that it looks the same on a dense screen and leaves the user's work in view.
  for (const TRect& Monitor : Platform().Screens->Monitors()) {
    auto Window = std::make_unique<TFmEyeBreak>();
    const int Height = std::max(120, Monitor.Height() / 6);
    const int Width = std::min(Monitor.Width(), Height * 22 / 10);
    const int Left = Monitor.Left + (Monitor.Width() - Width) / 2;
    const int Top = Monitor.Top + Monitor.Height() / 24;
    Platform().Screens->PlaceWindow(*Window, TRect{Left, Top, Left + Width, Top + Height});
    Window->OnClick = [this] {
      FInClick = true;
      End(TEyeBreakEnd::Click);
      FInClick = false;
    };
    Window->ShowState(1, 0);
    Window->show();
    FWindows.push_back(std::move(Window));
  }
  // Esc is taken from every window while the break shows, since the break's windows never have
  // the keyboard. Where it cannot be (another program holds it, a Wayland session), an Esc that
  // comes to one of the program's own windows still ends it, as do a click and the time.
  Platform().KeyGrab->GrabEscape([this] { End(TEyeBreakEnd::Escape); });
  QCoreApplication::instance()->installEventFilter(this);
  TmFrame.SetEnabled(true);
}

void TEyeBreaks::Frame() {
  const std::int64_t Length = FTimer.LengthMs();
  const std::int64_t Shown = FTimer.ShownMs();
  const double Openness = TBlinkCue::Openness(Shown, Length);
  for (const auto& Window : FWindows) {
    Window->ShowState(Openness, double(Shown) / double(Length));
  }
}

void TEyeBreaks::Ended(const TEyeBreakRecord& ARecord) {
  TmFrame.SetEnabled(false);
  // Esc reaches the user's windows again from now on.
  Platform().KeyGrab->ReleaseEscape();
  QCoreApplication::instance()->removeEventFilter(this);
  for (auto& Window : FWindows) {
    Window->hide();
    // The window whose click ended the break is still in its mouse handler.
    if (FInClick) {
      Window->OnClick = nullptr;
      Window.release()->deleteLater();
    }
  }
  FWindows.clear();
  if (OnRecord) {
    OnRecord(ARecord);
  }
}

bool TEyeBreaks::eventFilter(QObject*, QEvent* AEvent) {
  // Esc ends the break alone: it does not go on to hide a window or stop anything else.
  if (AEvent->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Escape && Showing()) {
    End(TEyeBreakEnd::Escape);
    return true;
  }
  return false;
}
