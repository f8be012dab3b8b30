// libFuzzer target: any bytes as a broadcast from another instance. A packet is accepted only
// when it is whole and names a registered message, and an accepted packet encodes back to the
// very bytes it came from.
#include "platform/desktop/BroadcastPacket.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const QByteArray Data(reinterpret_cast<const char*>(AData), qsizetype(ASize));
  TBroadcastPacket Packet;
  if (!DecodeBroadcast(Data, Packet)) {
    return 0;
  }
  if (ASize != std::size_t(BroadcastPacketSize) || Packet.Msg < 0xC000 ||
      EncodeBroadcast(Packet) != Data) {
    std::abort();
  }
  return 0;
}
