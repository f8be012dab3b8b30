/*
 * Converts a broadcast to and from its wire form with fields at fixed offsets 0, 4 and 12, so both
 * functions must change together.
 */
#include "BroadcastPacket.h"

#include <QtEndian>

namespace {

// RegisterWindowMessage hands out numbers from here on.
constexpr unsigned FirstRegisteredMessage = 0xC000;

} // namespace

QByteArray EncodeBroadcast(const TBroadcastPacket& APacket) {
  QByteArray Data(BroadcastPacketSize, Qt::Uninitialized);
  qToBigEndian<quint32>(APacket.Msg, Data.data());
  // The casts fix the width on the wire whatever the pointer size.
  qToBigEndian<quint64>(quint64(APacket.WParam), Data.data() + 4);
  qToBigEndian<qint64>(qint64(APacket.LParam), Data.data() + 12);
  return Data;
}

bool DecodeBroadcast(const QByteArray& AData, TBroadcastPacket& APacket) {
  // An exact match also rejects the 21 bytes a reader may gather when more than one packet was
  // sent.
  if (AData.size() != BroadcastPacketSize) {
    return false;
  }
  const unsigned Msg = qFromBigEndian<quint32>(AData.constData());
  if (Msg < FirstRegisteredMessage) {
    return false;
  }
  APacket.Msg = Msg;
  APacket.WParam = std::uintptr_t(qFromBigEndian<quint64>(AData.constData() + 4));
  APacket.LParam = std::intptr_t(qFromBigEndian<qint64>(AData.constData() + 12));
  return true;
}
