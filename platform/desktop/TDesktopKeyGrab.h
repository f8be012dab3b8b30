#pragma once
// Esc taken from the whole X display: a passive grab of the key on the root window (XGrabKey),
// made on Qt's own connection, whose events the grab's presses arrive with and are taken from
// there by a native event filter, so nothing waits or polls for them. Each lock modifier (Caps
// Lock, Num Lock) is grabbed as well, since X matches a grab's modifiers exactly. A grab another
// client holds fails as a whole. Without an X connection (a native Wayland session, where no
// client may take another's keys) nothing can be taken.
#include "../IKeyGrab.h"

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <vector>

class TDesktopKeyGrab : public IKeyGrab, private QAbstractNativeEventFilter {
public:
  TDesktopKeyGrab() = default;
  ~TDesktopKeyGrab() override;
  TDesktopKeyGrab(const TDesktopKeyGrab&) = delete;
  TDesktopKeyGrab& operator=(const TDesktopKeyGrab&) = delete;

  bool GrabEscape(std::function<void()> AOnPress) override;
  void ReleaseEscape() override;

private:
  bool nativeEventFilter(const QByteArray& AEventType, void* AMessage, qintptr* AResult) override;
  struct TGrab {
    std::uint8_t Key;
    std::uint16_t Modifiers;
  };
  void Ungrab();
  std::function<void()> FOnPress;
  bool FHeld = false;
  bool FFiltering = false;
  std::uint32_t FRoot = 0;
  std::vector<TGrab> FGrabs;
};
