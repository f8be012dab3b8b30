#pragma once
// The activity sample's pointer read, asked for ahead so that the sample costs no round trip.
// Once a sample comes a steady time after the one before (the once-a-minute sample), it leaves
// the next sample's read waiting in the X server, on an X connection of its own: the SYNC
// extension's Await on the server's clock holds a QueryPointer until shortly before the next
// sample is due, and the server then answers into the socket, which nobody watches. When the
// sample's timer wakes the program the position is there to take, read at most three seconds
// before; the minute costs that one wake-up. A call out of step (sooner than asked for, or
// later than the read's freshness allows) gets nothing and reads at once, and a read that
// came for no call is dropped. A server without SYNC, or without its SERVERTIME counter, gets
// no read ahead.
#include "../Types.h"

#include <cstdint>

struct xcb_connection_t;

class TPointerSampler {
public:
  struct TTiming {
    std::int64_t MinRhythmMs = 10000; // calls closer than this are read at once, never ahead
    std::int64_t LeadMs = 2000;       // the read lands this long before the next call is due
    std::int64_t LateMs = 1000;       // and is taken until this long after it
  };
  // The time until the first call counts as the first rhythm: the program makes its desktop
  // service as it starts its sample timer.
  explicit TPointerSampler(TTiming ATiming);
  TPointerSampler() : TPointerSampler(TTiming{}) {}
  ~TPointerSampler();
  TPointerSampler(const TPointerSampler&) = delete;
  TPointerSampler& operator=(const TPointerSampler&) = delete;

  // For one sample: true with the position read ahead for it, false when there is none (the
  // caller reads at once). Either way asks for the next sample's read when the calls keep a
  // rhythm of at least MinRhythmMs.
  bool TakeReadAhead(TPoint& APos);

private:
  bool Connect();
  void AskAhead(std::int64_t ADelayMs);
  void Drop();

  TTiming FTiming;
  xcb_connection_t* FConnection = nullptr;
  bool FConnectTried = false;
  std::uint32_t FRoot = 0;
  std::uint32_t FServerTime = 0; // the SYNC counter SERVERTIME
  std::int64_t FLastCallMs = 0;
  // The read asked for: its request, the moment of the call it is for, and whether a call came
  // before it and left it to nobody.
  bool FAsked = false;
  unsigned FAskedSequence = 0;
  std::int64_t FAskedForMs = 0;
  bool FAskedVoid = false;
};
