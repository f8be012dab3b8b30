#pragma once
// One broadcast between two instances over the local socket: the message number, wParam and
// lParam as big-endian 32-, 64- and 64-bit numbers, 20 bytes in all. Only registered message
// numbers travel, so another local process cannot inject key-downs or other system messages.
#include <QByteArray>
#include <cstdint>

struct TBroadcastPacket {
  unsigned Msg = 0;
  std::uintptr_t WParam = 0;
  std::intptr_t LParam = 0;
  friend bool operator==(const TBroadcastPacket&, const TBroadcastPacket&) = default;
};

inline constexpr qsizetype BroadcastPacketSize = 4 + 8 + 8;

QByteArray EncodeBroadcast(const TBroadcastPacket& APacket);
// False, APacket unchanged, unless AData is exactly one packet of a registered message.
bool DecodeBroadcast(const QByteArray& AData, TBroadcastPacket& APacket);
