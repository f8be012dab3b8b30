// The named mutex and the broadcast between real processes.
#include "PlatformTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Exercises the named mutex and the message broadcast of TDesktopInstance, with a second process
// where one is needed. That process is this same test program, started again with a filter naming
// one of the DISABLED_ helpers, which a plain run passes over. THolder keeps such a child alive as
// the owner of the name, while RunHelper runs one to its end and hands back its exit code. The
// tests that take the name share this one, and with it one folder and one lock file, so each has
// to leave the name free for the next.
const QString Name = QStringLiteral("MirovaleTest");

// A second process that takes the name and holds it until it is killed.
class THolder {
public:
  THolder() {
    // Without the first flag the disabled helper would be skipped, "held" would never be printed
    // and WaitHeld would fail.
    Process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_also_run_disabled_tests"),
                   QStringLiteral("--gtest_filter=PlatformInstanceHelper.DISABLED_HoldName")});
    Process.waitForStarted();
  }
  ~THolder() {
    // After a test has killed the child itself, these two calls find nothing left to do.
    Process.kill();
    Process.waitForFinished();
  }
  bool WaitHeld() {
    return WaitFor(
               [this] {
                 // Each read drains the pipe, so the pieces are gathered: the word may arrive
                 // split, and the test framework's own lines come before it.
                 Output += Process.readAllStandardOutput();
                 // A child that ended early stops the wait at once instead of using up the whole
                 // limit; the check after the wait then tells the two outcomes apart.
                 return Output.contains("held") || Process.state() == QProcess::NotRunning;
               },
               WaitLimitMs) &&
           Output.contains("held");
  }
  QProcess Process;
  QByteArray Output;
};

TEST(PlatformInstance, TheNameIsHeldOncePerUserAndFreeAfterKill9) {
  THolder Holder;
  ASSERT_TRUE(Holder.WaitHeld());
  const QFileInfo Folder(TDesktopInstance::FolderOf(Name));
  EXPECT_EQ(Folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
            QFile::Permissions());
  {
    TDesktopInstance Second(Desktop().Messages);
    // Starts as the opposite of what is expected, so a call that leaves it untouched fails the
    // test.
    bool Exists = false;
    // The call succeeds though the name is taken: the result tells whether the name could be
    // examined, Exists whether somebody else holds it.
    EXPECT_TRUE(Second.CreateMutex(Name, Exists));
    EXPECT_TRUE(Exists);
  }
  Holder.Process.kill(); // SIGKILL: no chance to clean up
  // The lock goes when the process is really gone, so the next attempt must not start before the
  // child has ended.
  Holder.Process.waitForFinished();
  TDesktopInstance Next(Desktop().Messages);
  bool Exists = true;
  EXPECT_TRUE(Next.CreateMutex(Name, Exists));
  EXPECT_FALSE(Exists) << "a killed holder leaves the name free";
  Next.ReleaseMutex();
}

TEST(PlatformInstanceHelper, DISABLED_HoldName) {
  TDesktopInstance Instance(Desktop().Messages);
  bool Exists = true;
  // If either check fails, the helper returns without printing "held", and the waiting parent sees
  // the child end.
  ASSERT_TRUE(Instance.CreateMutex(Name, Exists));
  ASSERT_FALSE(Exists);
  std::printf("held\n");
  // Standard output is a pipe here and so fully buffered; unflushed, the word would stay in the
  // child during the whole Spin.
  std::fflush(stdout);
  // Bounds the life of a helper that nobody kills to one minute.
  Spin(60000);
}

TEST(PlatformInstance, ReleasingFreesTheNameAtOnceAndRemovesTheFile) {
  const QString LockFile = TDesktopInstance::FolderOf(Name) + QStringLiteral("/instance.lock");
  TDesktopInstance First(Desktop().Messages);
  bool Exists = true;
  ASSERT_TRUE(First.CreateMutex(Name, Exists));
  ASSERT_FALSE(Exists);
  EXPECT_TRUE(QFileInfo::exists(LockFile));
  // First is still alive below, so the name is freed by this call and not by its destructor.
  First.ReleaseMutex();
  EXPECT_FALSE(QFileInfo::exists(LockFile));
  TDesktopInstance Second(Desktop().Messages);
  ASSERT_TRUE(Second.CreateMutex(Name, Exists));
  EXPECT_FALSE(Exists);
}

// The file left by a killed earlier version (QLockFile's text in it) holds nothing; a running
// earlier version, whose QLockFile also takes the file's flock, holds the name.
TEST(PlatformInstance, AnEarlierVersionsLockFileIsSeenAsItsHolderIs) {
  const QString LockFile = TDesktopInstance::FolderOf(Name) + QStringLiteral("/instance.lock");
  // The leftover file is written by hand, so its folder may not exist yet; mkpath also succeeds
  // when it does.
  ASSERT_TRUE(QDir().mkpath(TDesktopInstance::FolderOf(Name)));
  {
    QFile Left(LockFile);
    ASSERT_TRUE(Left.open(QIODevice::WriteOnly));
    Left.write("999999999\nmirovale\nelsewhere\n");
  }
  bool Exists = true;
  {
    // The inner block ends this instance before QLockFile tries the same file; tryLock(0) does not
    // wait, so a name still held would fail there.
    TDesktopInstance Instance(Desktop().Messages);
    ASSERT_TRUE(Instance.CreateMutex(Name, Exists));
    EXPECT_FALSE(Exists) << "a leftover file";
  }
  QLockFile Earlier(LockFile);
  ASSERT_TRUE(Earlier.tryLock(0));
  TDesktopInstance Instance(Desktop().Messages);
  ASSERT_TRUE(Instance.CreateMutex(Name, Exists));
  EXPECT_TRUE(Exists) << "an earlier version holds it";
}

TEST(PlatformInstance, ABroadcastReachesTheHolderAsAnApplicationMessage) {
  TDesktopInstance First(Desktop().Messages);
  bool Exists = true;
  ASSERT_TRUE(First.CreateMutex(Name, Exists));
  std::vector<TMessage> Seen;
  // Records what arrives through the event loop of this process; the checks below read Seen by
  // index, in order of arrival.
  Desktop().Messages.SetMessageFilter([&Seen](TMessage& AMsg, bool&) { Seen.push_back(AMsg); });
  // The helper registers the same text in its own process, and both must get the same number for
  // the message to be recognised.
  const unsigned Show = Desktop().Messages.RegisterWindowMessage(QStringLiteral("MyShowForm_EX"));

  // From another process, as a second instance sends it.
  ASSERT_EQ(RunHelper(QStringLiteral("PlatformInstanceHelper.DISABLED_Broadcast")), 0);
  // RunHelper blocks without turning this event loop, so the message may be delivered only now.
  EXPECT_TRUE(WaitFor([&] { return !Seen.empty(); }, WaitLimitMs));
  ASSERT_EQ(Seen.size(), 1u);
  EXPECT_EQ(Seen[0].Msg, Show);
  EXPECT_EQ(Seen[0].Window, 0u);
  EXPECT_EQ(Seen[0].WParam, 0u);
  EXPECT_EQ(Seen[0].LParam, 0);

  // The holder does not send to itself; numbers below the registered range are not taken.
  First.BroadcastSystemMessage(Show, 0, 0);
  // A second instance in the same process also finds the name taken: the hold belongs to the
  // instance, not to the process.
  TDesktopInstance Other(Desktop().Messages);
  ASSERT_TRUE(Other.CreateMutex(Name, Exists));
  ASSERT_TRUE(Exists);
  Other.BroadcastSystemMessage(WM_KEYDOWN, VK_F1, 0);
  // Sent last as a marker. Had either broadcast before it arrived, Seen would hold more than two
  // messages, or Seen[1] would not carry 3 and 4.
  Other.BroadcastSystemMessage(Show, 3, 4);
  EXPECT_TRUE(WaitFor([&] { return Seen.size() >= 2; }, WaitLimitMs));
  // Leaves time for a surplus message to turn up before the count is taken.
  Spin(100);
  ASSERT_EQ(Seen.size(), 2u);
  EXPECT_EQ(Seen[1].WParam, 3u);
  EXPECT_EQ(Seen[1].LParam, 4);
  // The filter refers to the local Seen, while Desktop() outlives this test.
  Desktop().Messages.SetMessageFilter(nullptr);
}

TEST(PlatformInstanceHelper, DISABLED_Broadcast) {
  TDesktopInstance Second(Desktop().Messages);
  bool Exists = false;
  // A failed check here makes the child's exit code nonzero, which is what the parent test
  // compares with 0.
  ASSERT_TRUE(Second.CreateMutex(Name, Exists));
  ASSERT_TRUE(Exists);
  Second.BroadcastSystemMessage(
      Desktop().Messages.RegisterWindowMessage(QStringLiteral("MyShowForm_EX")), 0, 0);
}

TEST(PlatformInstance, ABroadcastWithoutARunningInstanceGoesNowhere) {
  TDesktopInstance Lone(Desktop().Messages);
  // Lone has never taken a name; the test passes if the call simply returns.
  Lone.BroadcastSystemMessage(0xC123, 0, 0);
  SUCCEED();
}

// Something in the way of the name's folder or its lock file is refused and named, never
// followed or changed; a folder of ours that others may enter is closed to them.
TEST(PlatformInstance, WhatIsInTheWayIsNamedAndNeverFollowed) {
  const QString Folder = TDesktopInstance::FolderOf(Name);
  const QString LockFile = Folder + QStringLiteral("/instance.lock");
  QTemporaryDir Elsewhere;
  // Others may read and enter this folder, so tightening it through a link would change its mode
  // and show in the comparison below.
  ASSERT_TRUE(QFile::setPermissions(Elsewhere.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ExeOwner | QFile::ReadOther |
                                                          QFile::ExeOther));
  const QFile::Permissions ElsewhereMode = QFileInfo(Elsewhere.path()).permissions();
  struct TCase {
    const char* Name;
    std::function<void()> Make;
    // Also decides the expected result of CreateMutex: true when empty, false when a path is
    // named.
    QString Obstacle; // empty: the name is taken
  };
  const TCase Cases[] = {
      {"a file as the folder",
       [&] {
         QFile File(Folder);
         ASSERT_TRUE(File.open(QIODevice::WriteOnly));
       },
       Folder},
      {"a folder as the lock file", [&] { ASSERT_TRUE(QDir().mkpath(LockFile)); }, LockFile},
      {"a link as the folder", [&] { ASSERT_TRUE(QFile::link(Elsewhere.path(), Folder)); }, Folder},
      {"a link as the lock file",
       [&] {
         ASSERT_TRUE(QDir().mkpath(Folder));
         // The target does not exist, so opening through the link to create the lock file would
         // leave a file in Elsewhere, which must stay empty.
         ASSERT_TRUE(QFile::link(Elsewhere.filePath(QStringLiteral("lock")), LockFile));
       },
       LockFile},
      {"our folder open to others",
       [&] {
         ASSERT_TRUE(QDir().mkpath(Folder));
         ASSERT_TRUE(QFile::setPermissions(Folder, QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ReadOther |
                                                       QFile::WriteOther | QFile::ExeOther));
       },
       QString()},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // The previous case may have left a real folder, a plain file or a link; the first call clears
    // a folder, the second removes a file or the link itself.
    QDir(Folder).removeRecursively();
    QFile::remove(Folder);
    Case.Make();
    TDesktopInstance Instance(Desktop().Messages);
    bool Exists = true;
    EXPECT_EQ(Instance.CreateMutex(Name, Exists), Case.Obstacle.isEmpty());
    // Exists must be set to false on a refusal too, not only when the name is taken.
    EXPECT_FALSE(Exists);
    EXPECT_EQ(Instance.Obstacle(), Case.Obstacle);
    EXPECT_EQ(QFileInfo(Elsewhere.path()).permissions(), ElsewhereMode) << "a link was followed";
    EXPECT_TRUE(QDir(Elsewhere.path()).isEmpty()) << "a link was followed";
    if (Case.Obstacle.isEmpty()) {
      EXPECT_EQ(QFileInfo(Folder).permissions() &
                    (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther | QFile::ReadGroup |
                     QFile::WriteGroup | QFile::ExeGroup),
                QFile::Permissions());
    }
  }
  QDir(Folder).removeRecursively();
  QFile::remove(Folder);
}

// Without a usable XDG_RUNTIME_DIR the name lives in a folder of the user's own in the temporary
// folder, never at the root of the file system; another user's folder there is refused.
TEST(PlatformInstance, WithoutARuntimeFolderTheNameIsInAFolderOfTheUsersOwn) {
  // The variable belongs to the whole process, so it is put back at the end for the tests that
  // follow.
  const QByteArray Saved = qgetenv("XDG_RUNTIME_DIR");
  // For user id 1000 and the temporary folder /tmp this is /tmp/MirovaleTest-1000.
  const QString Own = QDir::tempPath() + QStringLiteral("/%1-%2").arg(Name).arg(::geteuid());
  for (const char* Runtime : {"", "relative/folder"}) {
    SCOPED_TRACE(Runtime);
    qputenv("XDG_RUNTIME_DIR", Runtime);
    EXPECT_EQ(TDesktopInstance::FolderOf(Name), Own);
  }
  qunsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(TDesktopInstance::FolderOf(Name), Own);
  {
    TDesktopInstance Instance(Desktop().Messages);
    bool Exists = true;
    EXPECT_TRUE(Instance.CreateMutex(Name, Exists));
    EXPECT_FALSE(Exists);
    EXPECT_TRUE(QFileInfo::exists(Own + QStringLiteral("/instance.lock")));
    // This path is what joining an empty runtime folder, a slash and the name would give.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/") + Name));
  }
  QDir(Own).removeRecursively();
  // Another user's folder, made beforehand (a root test run can make one).
  if (::geteuid() == 0) {
    ASSERT_TRUE(QDir().mkpath(Own));
    // Only root can give a folder away, hence the check of the user id. Root could still write in
    // it, so the refusal expected below rests on the owner and not on access.
    ASSERT_EQ(::chown(QFile::encodeName(Own).constData(), 65534, 65534), 0);
    TDesktopInstance Instance(Desktop().Messages);
    bool Exists = true;
    EXPECT_FALSE(Instance.CreateMutex(Name, Exists));
    EXPECT_FALSE(Exists);
    EXPECT_EQ(Instance.Obstacle(), Own);
    QDir(Own).removeRecursively();
  }
  qputenv("XDG_RUNTIME_DIR", Saved);
}

TEST(PlatformInstance, NamesThatAreNotOneFolderAreRefused) {
  // Joined to a parent folder, ".." and "." lead to a folder that already exists, and "a/b" goes
  // two levels down.
  for (const char* Bad : {"", "..", "a/b", "."}) {
    TDesktopInstance Instance(Desktop().Messages);
    bool Exists = false;
    EXPECT_FALSE(Instance.CreateMutex(QString::fromLatin1(Bad), Exists)) << Bad;
  }
}

} // namespace
