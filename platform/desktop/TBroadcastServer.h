#pragma once
// The running instance's end of the broadcast: a listening local socket that takes one packet per
// connection. It accepts connections itself instead of through QLocalServer, which closes for
// good (and removes its socket file) when one accept fails, as it does when the process has run
// out of file descriptors. Here a failed accept refuses that one connection, a listening socket
// that fails is made again, and the name stays usable. A connection that has not sent a whole
// packet within TimeoutMs, or sends more than one packet's bytes, is dropped; at most
// MaxConnections wait for their packet at a time, and those beyond wait in the listen queue,
// which keeps what their senders write. While some wait, a slot held for GraceMs without a whole
// packet is given up to the next one: a sender writes at once, so only a flood holds a slot that
// long, and the flood then neither keeps a request out nor keeps the program busy.
#include "BroadcastPacket.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;

class TBroadcastServer : public QObject {
public:
  static constexpr int MaxConnections = 32;
  static constexpr int TimeoutMs = 2000;
  static constexpr int GraceMs = 200;

  explicit TBroadcastServer(std::function<void(const TBroadcastPacket&)> AReceived);
  ~TBroadcastServer() override;
  TBroadcastServer(const TBroadcastServer&) = delete;
  TBroadcastServer& operator=(const TBroadcastServer&) = delete;

  // Listens at APath, replacing whatever socket file is there.
  bool Listen(const QString& APath);
  // The other end: connects to the server at APath and sends APacket, waiting at most a second
  // for a full queue and for the write; false when the packet could not be sent.
  static bool Send(const QString& APath, const TBroadcastPacket& APacket);
  void Close();
  int OpenConnections() const { return int(FConnections.size()); }

private:
  struct TConnection {
    QSocketNotifier* Notifier = nullptr;
    QTimer* Deadline = nullptr;
    QByteArray Data;
  };
  bool OpenSocket();
  void Accept();
  void Refuse();
  // Every slot is taken and a connection waits: drops the oldest once it has had GraceMs.
  void MakeRoom();
  // Reads what AFd holds now, up to one byte past a packet, onto AData; false when the peer has
  // closed or failed before sending a whole packet.
  static bool ReadAvailable(int AFd, QByteArray& AData);
  void Read(int AFd);
  // Closes AFd (unless -1) and hands on the packet AData, when it is exactly one.
  void Finish(int AFd, const QByteArray& AData);
  void Drop(int AFd);

  std::function<void(const TBroadcastPacket&)> FReceived;
  QString FPath;
  int FSocket = -1;
  // Held back so that a connection can still be taken off the queue and refused when the process
  // has no other descriptor left.
  int FSpare = -1;
  QSocketNotifier* FNotifier = nullptr;
  // Accepting rests a moment when even the spare descriptor could not be had.
  QTimer FRest;
  // Runs when the oldest slot's grace ends, while every slot is taken.
  QTimer FGrace;
  std::map<int, TConnection> FConnections;
};
