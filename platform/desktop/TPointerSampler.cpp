#include "TPointerSampler.h"

#include <xcb/sync.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

namespace {

std::int64_t MonotonicMs() {
  timespec Now{};
  clock_gettime(CLOCK_MONOTONIC, &Now);
  return std::int64_t(Now.tv_sec) * 1000 + Now.tv_nsec / 1000000;
}

// The counter named SERVERTIME in a ListSystemCounters reply, 0 when there is none. The list is
// read by hand: each entry is the counter, its resolution (8 bytes), the name's length (2), the
// name, padded to 4 bytes.
std::uint32_t ServerTimeCounter(const xcb_sync_list_system_counters_reply_t* AReply) {
  constexpr char Name[] = "SERVERTIME";
  constexpr std::size_t NameLength = sizeof(Name) - 1;
  const auto* Bytes = reinterpret_cast<const std::uint8_t*>(AReply);
  const std::uint8_t* Entry = Bytes + sizeof(*AReply);
  const std::uint8_t* End = Bytes + 32 + std::size_t(AReply->length) * 4;
  for (std::uint32_t I = 0; I < AReply->counters_len && Entry + 14 <= End; ++I) {
    std::uint32_t Counter = 0;
    std::uint16_t Length = 0;
    std::memcpy(&Counter, Entry, sizeof(Counter));
    std::memcpy(&Length, Entry + 12, sizeof(Length));
    if (Entry + 14 + Length > End) {
      break;
    }
    if (Length == NameLength && std::memcmp(Entry + 14, Name, NameLength) == 0) {
      return Counter;
    }
    Entry += (14 + std::size_t(Length) + 3) & ~std::size_t(3);
  }
  return 0;
}

} // namespace

TPointerSampler::TPointerSampler(TTiming ATiming) : FTiming(ATiming), FLastCallMs(MonotonicMs()) {}

TPointerSampler::~TPointerSampler() {
  Drop();
}

void TPointerSampler::Drop() {
  if (FConnection) {
    // Closing never waits: the server forgets a read still held by its Await.
    xcb_disconnect(FConnection);
    FConnection = nullptr;
  }
  FAsked = false;
}

bool TPointerSampler::Connect() {
  if (FConnectTried) {
    return FConnection != nullptr;
  }
  FConnectTried = true;
  int Screen = 0;
  FConnection = xcb_connect(nullptr, &Screen);
  if (xcb_connection_has_error(FConnection)) {
    Drop();
    return false;
  }
  const xcb_query_extension_reply_t* Sync = xcb_get_extension_data(FConnection, &xcb_sync_id);
  if (!Sync || !Sync->present) {
    Drop();
    return false;
  }
  // The extension is initialized before its first use; its answer tells nothing needed here.
  xcb_discard_reply(
      FConnection,
      xcb_sync_initialize(FConnection, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION).sequence);
  xcb_sync_list_system_counters_reply_t* Counters = xcb_sync_list_system_counters_reply(
      FConnection, xcb_sync_list_system_counters(FConnection), nullptr);
  FServerTime = Counters ? ServerTimeCounter(Counters) : 0;
  std::free(Counters);
  xcb_screen_iterator_t Roots = xcb_setup_roots_iterator(xcb_get_setup(FConnection));
  for (int I = 0; I < Screen && Roots.rem > 1; ++I) {
    xcb_screen_next(&Roots);
  }
  FRoot = Roots.rem > 0 ? Roots.data->root : 0;
  if (FServerTime == 0 || FRoot == 0) {
    Drop();
    return false;
  }
  return true;
}

void TPointerSampler::AskAhead(std::int64_t ADelayMs) {
  xcb_sync_waitcondition_t Wait{};
  Wait.trigger.counter = FServerTime;
  Wait.trigger.wait_type = XCB_SYNC_VALUETYPE_RELATIVE;
  Wait.trigger.wait_value.hi = std::int32_t(ADelayMs >> 32);
  Wait.trigger.wait_value.lo = std::uint32_t(ADelayMs & 0xFFFFFFFF);
  Wait.trigger.test_type = XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON;
  // No CounterNotify event: the reply below is all that is wanted.
  Wait.event_threshold.hi = std::numeric_limits<std::int32_t>::max();
  Wait.event_threshold.lo = std::numeric_limits<std::uint32_t>::max();
  xcb_sync_await(FConnection, 1, &Wait);
  FAskedSequence = xcb_query_pointer(FConnection, FRoot).sequence;
  xcb_flush(FConnection);
  FAsked = true;
  FAskedVoid = false;
}

bool TPointerSampler::TakeReadAhead(TPoint& APos) {
  const std::int64_t Now = MonotonicMs();
  const std::int64_t Rhythm = Now - FLastCallMs;
  FLastCallMs = Now;
  if (!Connect()) {
    return false;
  }
  if (xcb_connection_has_error(FConnection)) {
    Drop();
    return false;
  }
  bool Taken = false;
  if (FAsked) {
    void* Reply = nullptr;
    xcb_generic_error_t* Error = nullptr;
    if (xcb_poll_for_reply(FConnection, FAskedSequence, &Reply, &Error)) {
      const auto* Pointer = static_cast<const xcb_query_pointer_reply_t*>(Reply);
      // On this screen, for this call, and still fresh.
      if (Pointer && Pointer->same_screen && !FAskedVoid && Now <= FAskedForMs + FTiming.LateMs) {
        APos = TPoint{Pointer->root_x, Pointer->root_y};
        Taken = true;
      }
      std::free(Reply);
      std::free(Error);
      FAsked = false;
    } else {
      // This call came before its read, which is now for nobody; it is dropped when it comes,
      // and no other is asked for meanwhile (the connection waits behind it).
      FAskedVoid = true;
    }
  }
  // Nothing else is read on this connection: events (a keyboard mapping change goes to every
  // client) are dropped so that they do not pile up.
  while (xcb_generic_event_t* Event = xcb_poll_for_event(FConnection)) {
    std::free(Event);
  }
  if (!FAsked && Rhythm >= FTiming.MinRhythmMs) {
    FAskedForMs = Now + Rhythm;
    AskAhead(Rhythm - FTiming.LeadMs);
  }
  return Taken;
}
