// The Run key as freedesktop autostart entries: where they go, their Exec line, and that the
// line really starts the program from a folder with awkward characters in its path.
#include "PlatformTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Checks how TDesktopRegistry keeps a value of the Run key as a .desktop file and gives it back. A
// key has to be opened before values are written; the tests then read the file as plain text
// through ValueOf and compare it with what ReadString returns. ExecLine and SplitCommandLine, the
// two conversions between a command line and its arguments, are static and tested alone. One test
// goes all the way round by running the stored Exec line in a shell.
const QString RunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");

QString EntryOf(const QString& AName) {
  return TDesktopRegistry::AutostartFolder(THive::CurrentUser) + QLatin1Char('/') + AName +
         QStringLiteral(".desktop");
}

// The value of AKey in the entry AFile, as written.
QString ValueOf(const QString& AFile, const QByteArray& AKey) {
  // An absent file reads as empty and gives a null string, as an absent key does.
  QFile File(AFile);
  File.open(QIODevice::ReadOnly);
  for (const QByteArray& Line : File.readAll().split('\n')) {
    // Matching from the start of the line keeps "Exec" from finding "TryExec=", and the added '='
    // keeps it from finding a longer key. For "Exec=/opt/x" the value starts at index 5. Escapes
    // stay in place.
    if (Line.startsWith(AKey + '=')) {
      return QString::fromUtf8(Line.mid(AKey.size() + 1));
    }
  }
  return QString();
}

QString ExecOf(const QString& AFile) {
  return ValueOf(AFile, "Exec");
}

TEST(PlatformRegistry, TheRunValueIsTheUsersAutostartEntry) {
  TDesktopRegistry Registry;
  ASSERT_TRUE(Registry.OpenKey(THive::CurrentUser, RunKey, true));
  // The path is quoted as in a Windows Run value. Nothing in it needs quotes in an Exec line, so
  // they are gone from the file, yet ReadString must return them.
  const QString CommandLine = QStringLiteral("\"/opt/Mirovale/mirovale\" /minimize");
  ASSERT_TRUE(Registry.WriteString(QStringLiteral("Mirovale"), CommandLine));
  Registry.CloseKey();

  // The expected path is built from XDG_CONFIG_HOME, so the test run has to set that variable.
  EXPECT_EQ(TDesktopRegistry::AutostartFolder(THive::CurrentUser),
            qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart"));
  const QString Entry = EntryOf(QStringLiteral("Mirovale"));
  ASSERT_TRUE(QFile::exists(Entry));
  EXPECT_EQ(ExecOf(Entry), QStringLiteral("/opt/Mirovale/mirovale /minimize"));
  // A desktop skips the entry once the program is gone.
  EXPECT_EQ(ValueOf(Entry, "TryExec"), QStringLiteral("/opt/Mirovale/mirovale"));
  // Session settings list the entry with the program's icon and what it does, switched on.
  QFile File(Entry);
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  const QList<QByteArray> Lines = File.readAll().split('\n');
  EXPECT_TRUE(Lines.contains("Icon=mirovale"));
  EXPECT_TRUE(Lines.contains("X-GNOME-Autostart-enabled=true"));
  EXPECT_TRUE(std::any_of(Lines.begin(), Lines.end(),
                          [](const QByteArray& ALine) { return ALine.startsWith("Comment="); }));
  // An outside judge of the whole file, covering format rules that the comparisons above do not
  // touch.
  QProcess Validate;
  Validate.start(QStringLiteral("desktop-file-validate"), {Entry});
  Validate.waitForFinished();
  EXPECT_EQ(Validate.exitCode(), 0) << Validate.readAllStandardOutput().toStdString();

  // The key was closed in between, so the value has to outlast CloseKey.
  ASSERT_TRUE(Registry.OpenKey(THive::CurrentUser, RunKey, false));
  EXPECT_TRUE(Registry.ValueExists(QStringLiteral("Mirovale")));
  EXPECT_EQ(Registry.ReadString(QStringLiteral("Mirovale")), CommandLine);
  EXPECT_TRUE(Registry.DeleteValue(QStringLiteral("Mirovale")));
  EXPECT_FALSE(Registry.ValueExists(QStringLiteral("Mirovale")));
  // A second deletion finds nothing and must say so.
  EXPECT_FALSE(Registry.DeleteValue(QStringLiteral("Mirovale")));
}

TEST(PlatformRegistry, ExecLineQuoting) {
  // Two layers of escaping meet here. Inside double quotes a backslash goes before $, `, " and \,
  // then the .desktop string format doubles every backslash. So a$b becomes a\$b and is stored as
  // a\\$b, which the C++ literal doubles once more; a single backslash ends as four in the file.
  // Spaces, semicolons and parentheses need only the quotes. A percent sign is doubled, and such a
  // path is handed to /usr/bin/env as an argument instead of standing first.
  const struct {
    QStringList Arguments;
    QString Exec;
  } Cases[] = {
      {{"/opt/a/mirovale", "/minimize"}, "/opt/a/mirovale /minimize"},
      {{"/opt/My Apps/mirovale", "/minimize"}, "\"/opt/My Apps/mirovale\" /minimize"},
      {{"/opt/a$b/mirovale"}, "\"/opt/a\\\\$b/mirovale\""},
      {{"/opt/a\"b/mirovale"}, "\"/opt/a\\\\\"b/mirovale\""},
      {{"/opt/a\\b/mirovale"}, "\"/opt/a\\\\\\\\b/mirovale\""},
      {{"/opt/a`b/mirovale"}, "\"/opt/a\\\\`b/mirovale\""},
      {{"/opt/a;b(c)/mirovale"}, "\"/opt/a;b(c)/mirovale\""},
      {{"/opt/100%/mirovale", "/minimize"}, "/usr/bin/env /opt/100%%/mirovale /minimize"},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(TDesktopRegistry::ExecLine(Case.Arguments), Case.Exec)
        << Case.Arguments.join(' ').toStdString();
  }
}

TEST(PlatformRegistry, CommandLineSplitting) {
  using L = QStringList;
  EXPECT_EQ(TDesktopRegistry::SplitCommandLine("\"/a b/mirovale\" /minimize"),
            (L{"/a b/mirovale", "/minimize"}));
  // The quote after /a is followed by b and stays part of the path; the one after mirovale is
  // followed by a space and closes it. Callers wrap a path in quotes without escaping those inside
  // it.
  EXPECT_EQ(TDesktopRegistry::SplitCommandLine("\"/a\"b/mirovale\" /minimize"),
            (L{"/a\"b/mirovale", "/minimize"}));
  // A run of spaces separates only once, and one at the end adds no empty argument.
  EXPECT_EQ(TDesktopRegistry::SplitCommandLine("/a/mirovale  /minimize "),
            (L{"/a/mirovale", "/minimize"}));
  EXPECT_EQ(TDesktopRegistry::SplitCommandLine("  "), L{});
}

// The entry starts the program from such a folder: the Exec line, decoded the way a launcher
// does (string escapes, then "%%"), is run by the shell, whose quoting rules it shares.
TEST(PlatformRegistry, TheEntryStartsAProgramFromAFolderWithAnyCharacters) {
  QTemporaryDir Root;
  // Unquoted, a shell would expand $HOME, run x, end the command at the semicolon and drop what
  // follows the #.
  const QString Folder = Root.path() + QStringLiteral("/My \"Eye\" $HOME `x` \\ 100% ; (a) #b");
  ASSERT_TRUE(QDir().mkpath(Folder));
  const QString Program = Folder + QStringLiteral("/mirovale");
  const QString Out = Root.path() + QStringLiteral("/started");
  {
    // The inner block closes the script before it is run, since Linux refuses to execute a file
    // that is open for writing.
    QFile Script(Program);
    ASSERT_TRUE(Script.open(QIODevice::WriteOnly));
    // The script records its own path and each argument, every one followed by '|', so a wrongly
    // split argument would show as an extra bar.
    Script.write(("#!/bin/sh\nprintf '%s|' \"$0\" \"$@\" > '" + Out + "'\n").toUtf8());
  }
  QFile::setPermissions(Program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  TDesktopRegistry Registry;
  ASSERT_TRUE(Registry.OpenKey(THive::CurrentUser, RunKey, true));
  const QString CommandLine = QLatin1Char('"') + Program + QStringLiteral("\" /minimize");
  ASSERT_TRUE(Registry.WriteString(QStringLiteral("Mirovale"), CommandLine));
  EXPECT_EQ(Registry.ReadString(QStringLiteral("Mirovale")), CommandLine);

  QString Exec = ExecOf(EntryOf(QStringLiteral("Mirovale")));
  // The string escapes come off first: \\$HOME in the file becomes \$HOME, which the shell reads
  // inside double quotes as the plain text $HOME. Four backslashes become two here and one in the
  // shell.
  Exec.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
  Exec.replace(QStringLiteral("%%"), QStringLiteral("%"));
  QProcess Shell;
  Shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec ") + Exec});
  ASSERT_TRUE(Shell.waitForFinished());
  QFile Started(Out);
  ASSERT_TRUE(Started.open(QIODevice::ReadOnly)) << Exec.toStdString();
  EXPECT_EQ(QString::fromUtf8(Started.readAll()), Program + QStringLiteral("|/minimize|"));
  // TryExec names the same file, with the string escapes only.
  QString TryExec = ValueOf(EntryOf(QStringLiteral("Mirovale")), "TryExec");
  TryExec.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
  EXPECT_EQ(TryExec, Program);

  QProcess Validate;
  Validate.start(QStringLiteral("desktop-file-validate"), {EntryOf(QStringLiteral("Mirovale"))});
  Validate.waitForFinished();
  EXPECT_EQ(Validate.exitCode(), 0) << Validate.readAllStandardOutput().toStdString();
  // The entry lies in the autostart folder that the other tests use as well.
  Registry.DeleteValue(QStringLiteral("Mirovale"));
}

TEST(PlatformRegistry, OtherKeysAndNamesThatAreNotOneFileAreRefused) {
  TDesktopRegistry Registry;
  // A refused key leaves none open, which the failing write after it relies on.
  EXPECT_FALSE(Registry.OpenKey(THive::CurrentUser, QStringLiteral("Software\\Other"), true));
  EXPECT_FALSE(Registry.WriteString(QStringLiteral("Mirovale"), QStringLiteral("x")))
      << "no key open";
  // The key is recognised in any letter case and with forward slashes. It is open from here on, so
  // the refusals below are due to the names alone.
  ASSERT_TRUE(Registry.OpenKey(
      THive::CurrentUser, QStringLiteral("software/microsoft/windows/currentversion/run"), true));
  // A name becomes a file name in the autostart folder: "../evil" would land outside it and "a/b"
  // in a subfolder.
  for (const char* Bad : {"", "../evil", "a/b", ".hidden"}) {
    EXPECT_FALSE(Registry.WriteString(QString::fromLatin1(Bad), QStringLiteral("\"/x\""))) << Bad;
  }
}

TEST(PlatformRegistry, TheMachineHiveFailsToOpenWithoutTheRight) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root may write the system's autostart folder";
  }
  TDesktopRegistry Registry;
  EXPECT_FALSE(Registry.OpenKey(THive::LocalMachine, RunKey, true));
}

} // namespace
