// The broadcast socket under abuse from another local process: connections that send half a
// packet, nothing, or too much; more connections than the bound; and a flood while the process
// has run out of file descriptors. Afterwards a broadcast still gets through.
#include "PlatformTestSupport.h"
#include "platform/desktop/BroadcastPacket.h"
#include "platform/desktop/TBroadcastServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <dirent.h>
#include <gtest/gtest.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr unsigned Show = 0xC042;

// A blocking connect, for the flooding child process.
int Connect(const QByteArray& APath, int AFlags = 0) {
  const int Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | AFlags, 0);
  sockaddr_un Address{};
  Address.sun_family = AF_UNIX;
  std::memcpy(Address.sun_path, APath.constData(), size_t(APath.size()));
  if (::connect(Fd, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) != 0) {
    ::close(Fd);
    return -1;
  }
  return Fd;
}

// A connect from the server's own process: it must not block on a full queue that only this
// thread's event loop empties.
int ConnectHere(const QByteArray& APath) {
  int Fd = -1;
  WaitFor(
      [&] {
        Fd = Connect(APath, SOCK_NONBLOCK);
        return Fd >= 0;
      },
      WaitLimitMs);
  return Fd;
}

// The server has closed its end.
bool ClosedByServer(int AFd) {
  char Byte = 0;
  return ::recv(AFd, &Byte, 1, MSG_DONTWAIT | MSG_PEEK) == 0;
}

int OpenDescriptors() {
  int Count = 0;
  if (DIR* Dir = ::opendir("/proc/self/fd")) {
    while (::readdir(Dir)) {
      ++Count;
    }
    ::closedir(Dir);
  }
  return Count - 3; // ".", ".." and the one of the listing
}

struct InstanceChannel : ::testing::Test {
  InstanceChannel() { Server.Listen(Path); }
  bool BroadcastArrives(unsigned AWParam) {
    const size_t Before = Received.size();
    const int Fd = ConnectHere(NativePath);
    if (Fd < 0) {
      return false;
    }
    const QByteArray Packet = EncodeBroadcast({Show, AWParam, 0});
    const bool Sent = ::write(Fd, Packet.constData(), size_t(Packet.size())) == Packet.size();
    const bool Arrived = Sent && WaitFor([&] { return Received.size() > Before; }, WaitLimitMs);
    ::close(Fd);
    return Arrived && Received.back().Msg == Show && Received.back().WParam == AWParam;
  }

  QTemporaryDir Dir;
  QString Path = Dir.filePath(QStringLiteral("broadcast"));
  QByteArray NativePath = QFile::encodeName(Path);
  std::vector<TBroadcastPacket> Received;
  TBroadcastServer Server{[this](const TBroadcastPacket& APacket) { Received.push_back(APacket); }};
};

TEST_F(InstanceChannel, HalfSilentAndOversizedConnectionsAreDroppedWithoutAMessage) {
  const int Silent = ConnectHere(NativePath);
  const int Half = ConnectHere(NativePath);
  const int Oversized = ConnectHere(NativePath);
  ASSERT_GE(Silent, 0);
  ASSERT_GE(Half, 0);
  ASSERT_GE(Oversized, 0);
  const QByteArray Packet = EncodeBroadcast({Show, 1, 2});
  ASSERT_EQ(::write(Half, Packet.constData(), 10), 10);
  const QByteArray Twice = Packet + Packet;
  ASSERT_EQ(::write(Oversized, Twice.constData(), size_t(Twice.size())), Twice.size());

  EXPECT_TRUE(WaitFor([&] { return ClosedByServer(Oversized); }, WaitLimitMs));
  // The other two wait out their time limit, not longer.
  EXPECT_TRUE(WaitFor([&] { return ClosedByServer(Silent) && ClosedByServer(Half); },
                      TBroadcastServer::TimeoutMs + 3000));
  EXPECT_TRUE(Received.empty());
  EXPECT_EQ(Server.OpenConnections(), 0);
  for (const int Fd : {Silent, Half, Oversized}) {
    ::close(Fd);
  }
  EXPECT_TRUE(BroadcastArrives(7));
}

// A sender's packet may reach the socket in pieces: the server reads each piece as it comes and
// delivers the packet once it is whole, then closes the connection.
TEST_F(InstanceChannel, APacketInSeveralWritesArrivesWhole) {
  // Where each write but the last ends.
  const std::vector<int> Splits[] = {{1}, {10}, {19}, {4, 12}, {1, 2, 3}};
  unsigned WParam = 100;
  for (const std::vector<int>& Split : Splits) {
    SCOPED_TRACE(::testing::PrintToString(Split));
    const TBroadcastPacket Sent{Show, ++WParam, -std::intptr_t(WParam) * 1000003};
    const QByteArray Packet = EncodeBroadcast(Sent);
    const int Fd = ConnectHere(NativePath);
    ASSERT_GE(Fd, 0);
    int Done = 0;
    for (const int End : Split) {
      // No SIGPIPE if the server has closed its end meanwhile: the test says so instead.
      ASSERT_EQ(::send(Fd, Packet.constData() + Done, size_t(End - Done), MSG_NOSIGNAL),
                End - Done);
      Done = End;
      // The server has read this piece before the next one is written: nothing of it is left in
      // the socket.
      ASSERT_TRUE(WaitFor(
          [&] {
            int Unread = -1;
            return ::ioctl(Fd, SIOCOUTQ, &Unread) == 0 && Unread == 0;
          },
          WaitLimitMs));
      ASSERT_FALSE(ClosedByServer(Fd)) << "dropped after " << Done << " bytes";
    }
    const std::size_t Before = Received.size();
    ASSERT_EQ(::send(Fd, Packet.constData() + Done, size_t(Packet.size() - Done), MSG_NOSIGNAL),
              Packet.size() - Done);
    EXPECT_TRUE(WaitFor([&] { return Received.size() > Before; }, WaitLimitMs));
    EXPECT_TRUE(WaitFor([&] { return ClosedByServer(Fd); }, WaitLimitMs));
    ::close(Fd);
    ASSERT_EQ(Received.size(), Before + 1);
    EXPECT_TRUE(Received.back() == Sent);
  }
  EXPECT_EQ(Server.OpenConnections(), 0);
}

// Connections beyond the bound are not closed: they wait in the listen queue, and the silent ones
// holding the slots give them up. A sender that connected while every slot was taken and wrote
// only later still gets its packet through.
TEST_F(InstanceChannel, ConnectionsBeyondTheBoundWaitForASlotAndKeepTheirPacket) {
  std::vector<int> Silent;
  for (int I = 0; I < TBroadcastServer::MaxConnections + 8; ++I) {
    Silent.push_back(ConnectHere(NativePath));
    ASSERT_GE(Silent.back(), 0);
  }
  ASSERT_TRUE(WaitFor([&] { return Server.OpenConnections() == TBroadcastServer::MaxConnections; },
                      WaitLimitMs));
  const int Late = ConnectHere(NativePath);
  ASSERT_GE(Late, 0);
  // The server's event loop runs between the connect and the write, as a loaded sender's would.
  for (int I = 0; I < 10; ++I) {
    QCoreApplication::processEvents();
  }
  ASSERT_FALSE(ClosedByServer(Late));
  const QByteArray Packet = EncodeBroadcast({Show, 8, 0});
  ASSERT_EQ(::send(Late, Packet.constData(), size_t(Packet.size()), MSG_NOSIGNAL), Packet.size());
  EXPECT_TRUE(
      WaitFor([&] { return !Received.empty(); }, TBroadcastServer::TimeoutMs + WaitLimitMs));
  ASSERT_EQ(Received.size(), 1u);
  EXPECT_EQ(Received.back().WParam, 8u);
  EXPECT_TRUE(WaitFor([&] { return ClosedByServer(Late); }, WaitLimitMs));
  EXPECT_TRUE(ClosedByServer(Silent.front())) << "the oldest slot was given up";
  for (const int Fd : Silent) {
    ::close(Fd);
  }
  ::close(Late);
  EXPECT_TRUE(WaitFor([&] { return Server.OpenConnections() == 0; }, WaitLimitMs));
  EXPECT_TRUE(BroadcastArrives(9));
}

TEST_F(InstanceChannel, AFloodWhileOutOfDescriptorsLeavesTheChannelListening) {
  // The flood comes from a child process: connect many times, wait for each connection to be
  // closed, report, end. Only system calls after fork().
  int Report[2];
  ASSERT_EQ(::pipe(Report), 0);
  constexpr int Flood = 300;
  const pid_t Child = ::fork();
  if (Child == 0) {
    ::close(Report[0]);
    int Fds[Flood];
    int Open = 0;
    for (int I = 0; I < Flood; ++I) {
      const int Fd = Connect(NativePath);
      if (Fd >= 0) {
        Fds[Open++] = Fd;
      }
    }
    for (int I = 0; I < Open; ++I) {
      char Byte = 0;
      while (::read(Fds[I], &Byte, 1) > 0) {
      }
    }
    const char Done = char(Open == Flood ? 'y' : 'n');
    (void)!::write(Report[1], &Done, 1);
    ::_exit(0);
  }
  ::close(Report[1]);

  // A few descriptors more than this process holds now: the flood exhausts them.
  rlimit Old{};
  ::getrlimit(RLIMIT_NOFILE, &Old);
  rlimit Tight = Old;
  Tight.rlim_cur = rlim_t(OpenDescriptors() + 4);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &Tight), 0);
  char Done = 0;
  const bool Ended = WaitFor(
      [&] {
        pollfd Poll{Report[0], POLLIN, 0};
        return ::poll(&Poll, 1, 0) == 1;
      },
      30000);
  const bool ChildSaw = Ended && ::read(Report[0], &Done, 1) == 1 && Done == 'y';
  EXPECT_TRUE(WaitFor([&] { return Server.OpenConnections() == 0; }, WaitLimitMs));
  // Still at the tight limit: the flood has ended, the channel is there.
  EXPECT_TRUE(QFileInfo::exists(Path));
  EXPECT_TRUE(BroadcastArrives(9));
  ::setrlimit(RLIMIT_NOFILE, &Old);
  ::close(Report[0]);
  int Status = 0;
  ::waitpid(Child, &Status, 0);
  EXPECT_TRUE(Ended);
  EXPECT_TRUE(ChildSaw) << "every flood connection was taken and closed";
  EXPECT_TRUE(Received.size() == 1);
}

} // namespace
