#pragma once
// What the session is doing that an automatic start should wait for: a full-screen window in
// front (a video call, a game, a presentation) or an active screen saver (a locked screen).
#include <functional>

class ISessionState {
public:
  virtual ~ISessionState() = default;
  // The window in front is full screen (_NET_WM_STATE_FULLSCREEN); false with none in front.
  virtual bool FrontWindowFullScreen() = 0;
  // Asks whether the session's screen saver is active (org.freedesktop.ScreenSaver.GetActive).
  // AOnAnswer hears later, from the event loop, never from inside this call; false when no
  // screen saver answers.
  virtual void AskScreenSaverActive(std::function<void(bool AActive)> AOnAnswer) = 0;
};
