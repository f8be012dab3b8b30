#include "TBroadcastServer.h"

#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int Backlog = 64;
constexpr int RestMs = 100;
// Connections taken per wake-up, so that a flood cannot hold the event loop.
constexpr int AcceptsPerWakeUp = 256;

int OpenSpare() {
  return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

// False when APath does not fit a local socket address.
bool AddressOf(const QString& APath, sockaddr_un& AAddress) {
  const QByteArray Path = QFile::encodeName(APath);
  AAddress = sockaddr_un{};
  AAddress.sun_family = AF_UNIX;
  if (Path.isEmpty() || size_t(Path.size()) >= sizeof(AAddress.sun_path)) {
    return false;
  }
  std::memcpy(AAddress.sun_path, Path.constData(), size_t(Path.size()));
  return true;
}

} // namespace

TBroadcastServer::TBroadcastServer(std::function<void(const TBroadcastPacket&)> AReceived)
    : FReceived(std::move(AReceived)) {
  FRest.setSingleShot(true);
  QObject::connect(&FRest, &QTimer::timeout, this, [this] {
    if (FSpare < 0) {
      FSpare = OpenSpare();
    }
    if (FNotifier) {
      FNotifier->setEnabled(true);
      Accept();
    }
  });
  FGrace.setSingleShot(true);
  // A waiting connection, if one still waits, comes back through Accept.
  QObject::connect(&FGrace, &QTimer::timeout, this, [this] {
    if (FNotifier && !FRest.isActive()) {
      FNotifier->setEnabled(true);
    }
  });
}

TBroadcastServer::~TBroadcastServer() {
  Close();
}

bool TBroadcastServer::Listen(const QString& APath) {
  Close();
  FPath = APath;
  if (FSpare < 0) {
    FSpare = OpenSpare();
  }
  return OpenSocket();
}

bool TBroadcastServer::OpenSocket() {
  sockaddr_un Address;
  if (!AddressOf(FPath, Address)) {
    return false;
  }
  const int Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (Fd < 0) {
    return false;
  }
  ::unlink(Address.sun_path);
  if (::bind(Fd, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) != 0 ||
      ::listen(Fd, Backlog) != 0) {
    ::close(Fd);
    return false;
  }
  FSocket = Fd;
  FNotifier = new QSocketNotifier(qintptr(Fd), QSocketNotifier::Read, this);
  QObject::connect(FNotifier, &QSocketNotifier::activated, this, [this] { Accept(); });
  return true;
}

void TBroadcastServer::Close() {
  FRest.stop();
  FGrace.stop();
  while (!FConnections.empty()) {
    Drop(FConnections.begin()->first);
  }
  if (FNotifier) {
    FNotifier->setEnabled(false);
    FNotifier->deleteLater();
    FNotifier = nullptr;
  }
  if (FSocket >= 0) {
    ::close(FSocket);
    ::unlink(QFile::encodeName(FPath).constData());
    FSocket = -1;
  }
  if (FSpare >= 0) {
    ::close(FSpare);
    FSpare = -1;
  }
}

void TBroadcastServer::Accept() {
  for (int Round = 0; Round < AcceptsPerWakeUp && FSocket >= 0; ++Round) {
    if (OpenConnections() >= MaxConnections) {
      // The next connection waits in the listen queue, which keeps what its sender writes.
      // Closing it instead would lose the packet of a sender that had connected but not yet
      // written, and would let a flood that reconnects at once keep this loop spinning.
      FNotifier->setEnabled(false);
      MakeRoom();
      return;
    }
    const int Fd = ::accept4(FSocket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (Fd >= 0) {
      // A sender writes its packet right after it connects, so it is usually here already: such
      // a connection is served at once and takes no slot.
      QByteArray Early;
      const bool Open = ReadAvailable(Fd, Early);
      if (Early.size() >= BroadcastPacketSize) {
        Finish(Fd, Early);
        continue;
      }
      if (!Open) {
        ::close(Fd);
        continue;
      }
      TConnection& Connection = FConnections[Fd];
      Connection.Data = Early;
      Connection.Notifier = new QSocketNotifier(qintptr(Fd), QSocketNotifier::Read, this);
      QObject::connect(Connection.Notifier, &QSocketNotifier::activated, this,
                       [this, Fd] { Read(Fd); });
      Connection.Deadline = new QTimer(this);
      Connection.Deadline->setSingleShot(true);
      QObject::connect(Connection.Deadline, &QTimer::timeout, this, [this, Fd] { Drop(Fd); });
      Connection.Deadline->start(TimeoutMs);
      continue;
    }
    switch (errno) {
    case EINTR:
    case ECONNABORTED:
    case EPROTO:
      continue;
    case EAGAIN:
      return;
    case EMFILE:
    case ENFILE:
    case ENOBUFS:
    case ENOMEM:
      Refuse();
      continue;
    default:
      // The listening socket itself failed: listen again under the same name.
      Close();
      FSpare = OpenSpare();
      if (!OpenSocket()) {
        FRest.start(RestMs);
      }
      return;
    }
  }
}

void TBroadcastServer::MakeRoom() {
  auto Oldest = FConnections.begin();
  for (auto It = FConnections.begin(); It != FConnections.end(); ++It) {
    if (It->second.Deadline->remainingTime() < Oldest->second.Deadline->remainingTime()) {
      Oldest = It;
    }
  }
  const int Held = TimeoutMs - Oldest->second.Deadline->remainingTime();
  if (Held >= GraceMs) {
    Drop(Oldest->first);
  } else {
    FGrace.start(GraceMs - Held);
  }
}

void TBroadcastServer::Refuse() {
  // Out of descriptors: the spare one takes the waiting connection off the queue to close it.
  if (FSpare >= 0) {
    ::close(FSpare);
    FSpare = -1;
    const int Fd = ::accept4(FSocket, nullptr, nullptr, SOCK_CLOEXEC);
    if (Fd >= 0) {
      ::close(Fd);
    }
    FSpare = OpenSpare();
    if (FSpare >= 0) {
      return;
    }
  }
  // Not even that: rest instead of spinning on a queue that cannot be emptied.
  FNotifier->setEnabled(false);
  FRest.start(RestMs);
}

bool TBroadcastServer::ReadAvailable(int AFd, QByteArray& AData) {
  // One byte more than a packet is enough to tell a packet from more than one.
  char Buffer[BroadcastPacketSize + 1];
  while (AData.size() < BroadcastPacketSize + 1) {
    const ssize_t Got = ::read(AFd, Buffer, size_t(BroadcastPacketSize + 1 - AData.size()));
    if (Got < 0 && errno == EINTR) {
      continue;
    }
    if (Got < 0 && errno == EAGAIN) {
      return true;
    }
    if (Got <= 0) {
      return AData.size() >= BroadcastPacketSize;
    }
    AData.append(Buffer, Got);
  }
  return true;
}

void TBroadcastServer::Read(int AFd) {
  const auto It = FConnections.find(AFd);
  if (It == FConnections.end()) {
    return;
  }
  QByteArray& Data = It->second.Data;
  if (!ReadAvailable(AFd, Data)) {
    Drop(AFd);
    return;
  }
  if (Data.size() < BroadcastPacketSize) {
    return;
  }
  const QByteArray Whole = Data;
  Drop(AFd);
  Finish(-1, Whole);
}

void TBroadcastServer::Finish(int AFd, const QByteArray& AData) {
  if (AFd >= 0) {
    ::close(AFd);
  }
  TBroadcastPacket Packet;
  if (DecodeBroadcast(AData, Packet)) {
    FReceived(Packet);
  }
}

void TBroadcastServer::Drop(int AFd) {
  const auto It = FConnections.find(AFd);
  if (It == FConnections.end()) {
    return;
  }
  // Both may be in the middle of their own signal: deleted later, never used again.
  It->second.Notifier->setEnabled(false);
  It->second.Notifier->deleteLater();
  It->second.Deadline->stop();
  It->second.Deadline->deleteLater();
  FConnections.erase(It);
  ::close(AFd);
  // A slot is free: take the next waiting connection, unless out of descriptors and resting.
  if (FNotifier && !FRest.isActive()) {
    FNotifier->setEnabled(true);
  }
}

bool TBroadcastServer::Send(const QString& APath, const TBroadcastPacket& APacket) {
  sockaddr_un Address;
  if (!AddressOf(APath, Address)) {
    return false;
  }
  const int Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (Fd < 0) {
    return false;
  }
  // A local connect waits for room in a full queue as long as a write may block.
  const timeval Limit{1, 0};
  ::setsockopt(Fd, SOL_SOCKET, SO_SNDTIMEO, &Limit, sizeof(Limit));
  bool Sent = false;
  int Result = 0;
  do {
    Result = ::connect(Fd, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address));
  } while (Result != 0 && errno == EINTR);
  if (Result == 0) {
    const QByteArray Data = EncodeBroadcast(APacket);
    qsizetype Done = 0;
    while (Done < Data.size()) {
      // No SIGPIPE when the server has gone meanwhile.
      const ssize_t Written =
          ::send(Fd, Data.constData() + Done, size_t(Data.size() - Done), MSG_NOSIGNAL);
      if (Written < 0 && errno == EINTR) {
        continue;
      }
      if (Written <= 0) {
        break;
      }
      Done += Written;
    }
    Sent = Done == Data.size();
  }
  ::close(Fd);
  return Sent;
}
