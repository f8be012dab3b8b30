#pragma once
// User input seen by the X server: XInput2 raw key, button, motion and touch events of all
// master devices (delivered even while another client grabs the keyboard), or, without
// XInput2, the XScreenSaver idle counter sampled once a second. Under XWayland this sees only
// the input that goes to X clients.
#include "TActivitySource.h"

#include <memory>

struct _XDisplay;

class TX11Source : public IActivitySource {
public:
  // Opens the display named by DISPLAY; nullptr when it cannot be opened or has neither
  // extension.
  static std::unique_ptr<TX11Source> Open(IActivitySink& ASink);
  ~TX11Source() override;
  TX11Source(const TX11Source&) = delete;
  TX11Source& operator=(const TX11Source&) = delete;

  const char* Name() const override;
  pollfd PrepareWait(int& ATimeoutMs) override;
  bool Dispatch(short ARevents) override;

private:
  TX11Source(IActivitySink& ASink, _XDisplay* ADisplay) : FSink(ASink), FDisplay(ADisplay) {}

  IActivitySink& FSink;
  _XDisplay* FDisplay;
  bool FRawEvents = false;
  // XScreenSaverInfo, an unnamed struct of the X headers; only without XInput2.
  void* FInfo = nullptr;
};
