#pragma once
// One way of learning about user input, watched by TActivityWatcher's thread. A source either
// tells of input as it happens (Input) or, where the system only says when the user went idle
// and came back, of those changes (Idled, Resumed); the watcher turns both into the same
// once-a-second reports.
#include <poll.h>

class IActivitySink {
public:
  virtual ~IActivitySink() = default;
  // Input was seen just now.
  virtual void Input() = 0;
  // No input for the source's idle timeout.
  virtual void Idled() = 0;
  // Input again after Idled.
  virtual void Resumed() = 0;
  // The source has just begun watching and cannot tell the present state: unless it says Idled
  // within AMs, the user counts as working from then on.
  virtual void ActiveUnlessIdledWithin(int AMs) = 0;
};

class IActivitySource {
public:
  virtual ~IActivitySource() = default;
  // The name the library reports for this source ("XInput2", "org_kde_kwin_idle", …).
  virtual const char* Name() const = 0;
  // Called on the watcher's thread before it waits: the descriptor and events to wait for, and
  // how long the source allows the wait to last (-1: no limit).
  virtual pollfd PrepareWait(int& ATimeoutMs) = 0;
  // Called on the watcher's thread after the wait with what the descriptor got (0 when the wait
  // ended for another reason); false when the connection is lost.
  virtual bool Dispatch(short ARevents) = 0;
  // Called on the watcher's thread instead of Dispatch when the wait ended for the stop.
  virtual void CancelWait() {}
};
