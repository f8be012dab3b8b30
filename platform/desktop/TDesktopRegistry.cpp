#include "TDesktopRegistry.h"

#include "TDesktopDesktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

const QString RunKey = QStringLiteral("software/microsoft/windows/currentversion/run");
// The command line as the program wrote it, so that reading gives it back unchanged.
const QByteArray CommandLineKey = "X-Mirovale-CommandLine=";
// What the login item is for, as session settings list it; the untranslated value is the one
// for the C locale, as in the menu entry.
const QByteArray EntryComment = "Starts the eye training at login, shown only in the tray";
const QByteArray EntryCommentChinese = "登录时启动视觉训练，只在系统托盘中显示图标";

QString NormalKey(QString AKey) {
  AKey.replace(QLatin1Char('\\'), QLatin1Char('/'));
  while (AKey.startsWith(QLatin1Char('/'))) {
    AKey.remove(0, 1);
  }
  while (AKey.endsWith(QLatin1Char('/'))) {
    AKey.chop(1);
  }
  return AKey.toLower();
}

// The general escape of a desktop entry's string values.
QString EscapeString(const QString& AText) {
  QString Out;
  for (QChar C : AText) {
    switch (C.unicode()) {
    case '\\':
      Out += QStringLiteral("\\\\");
      break;
    case '\n':
      Out += QStringLiteral("\\n");
      break;
    case '\t':
      Out += QStringLiteral("\\t");
      break;
    case '\r':
      Out += QStringLiteral("\\r");
      break;
    default:
      Out += C;
    }
  }
  return Out;
}

QString UnescapeString(const QString& AText) {
  QString Out;
  for (qsizetype I = 0; I < AText.size(); ++I) {
    if (AText[I] == QLatin1Char('\\') && I + 1 < AText.size()) {
      const QChar Next = AText[++I];
      switch (Next.unicode()) {
      case 'n':
        Out += QLatin1Char('\n');
        break;
      case 't':
        Out += QLatin1Char('\t');
        break;
      case 'r':
        Out += QLatin1Char('\r');
        break;
      case 's':
        Out += QLatin1Char(' ');
        break;
      default:
        Out += Next;
      }
    } else {
      Out += AText[I];
    }
  }
  return Out;
}

bool NeedsQuotes(const QString& AArgument) {
  static const QString Reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  if (AArgument.isEmpty()) {
    return true;
  }
  for (QChar C : AArgument) {
    if (Reserved.contains(C)) {
      return true;
    }
  }
  return false;
}

} // namespace

QString TDesktopRegistry::AutostartFolder(THive AHive) {
  if (AHive == THive::LocalMachine) {
    return QStringLiteral("/etc/xdg/autostart");
  }
  return TDesktopDesktop::XdgConfigHome() + QStringLiteral("/autostart");
}

bool TDesktopRegistry::OpenKey(THive AHive, const QString& AKey, bool ACreate) {
  FFolder.clear();
  if (NormalKey(AKey) != RunKey) {
    return false;
  }
  const QString Folder = AutostartFolder(AHive);
  if (ACreate) {
    if (!QDir().mkpath(Folder) || !QFileInfo(Folder).isWritable()) {
      return false;
    }
  } else if (!QFileInfo(Folder).isDir()) {
    return false;
  }
  FFolder = Folder;
  return true;
}

QString TDesktopRegistry::FileOf(const QString& AName) const {
  // A value name is one file name in the folder, never a path.
  if (FFolder.isEmpty() || AName.isEmpty() || AName.contains(QLatin1Char('/')) ||
      AName.startsWith(QLatin1Char('.'))) {
    return QString();
  }
  return FFolder + QLatin1Char('/') + AName + QStringLiteral(".desktop");
}

QStringList TDesktopRegistry::SplitCommandLine(const QString& ACommandLine) {
  // The program comes first, in double quotes when it holds blanks. A path here may itself hold
  // quotes, so a quoted program runs to the last quote; the arguments after it are separated by
  // blanks.
  const QString Line = ACommandLine.trimmed();
  QString Program;
  QString Rest;
  if (Line.startsWith(QLatin1Char('"'))) {
    const qsizetype Close = Line.lastIndexOf(QLatin1Char('"'));
    Program = Close > 0 ? Line.mid(1, Close - 1) : Line.mid(1);
    Rest = Close > 0 ? Line.mid(Close + 1) : QString();
  } else {
    const qsizetype Blank = Line.indexOf(QRegularExpression(QStringLiteral("\\s")));
    Program = Blank < 0 ? Line : Line.left(Blank);
    Rest = Blank < 0 ? QString() : Line.mid(Blank);
  }
  if (Program.isEmpty()) {
    return {};
  }
  QStringList Arguments{Program};
  Arguments += Rest.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  return Arguments;
}

QString TDesktopRegistry::ExecLine(const QStringList& AArguments) {
  QStringList Arguments = AArguments;
  // Launchers refuse a program path holding '%'; such a program starts through env.
  if (!Arguments.isEmpty() && Arguments.front().contains(QLatin1Char('%'))) {
    Arguments.prepend(QStringLiteral("/usr/bin/env"));
  }
  QStringList Quoted;
  for (const QString& Argument : Arguments) {
    QString Text;
    if (NeedsQuotes(Argument)) {
      Text = QStringLiteral("\"");
      for (QChar C : Argument) {
        if (C == QLatin1Char('"') || C == QLatin1Char('`') || C == QLatin1Char('$') ||
            C == QLatin1Char('\\')) {
          Text += QLatin1Char('\\');
        }
        Text += C;
      }
      Text += QLatin1Char('"');
    } else {
      Text = Argument;
    }
    Text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    Quoted << Text;
  }
  return EscapeString(Quoted.join(QLatin1Char(' ')));
}

bool TDesktopRegistry::WriteString(const QString& AName, const QString& AValue) {
  const QString File = FileOf(AName);
  const QStringList Arguments = SplitCommandLine(AValue);
  if (File.isEmpty() || Arguments.isEmpty()) {
    return false;
  }
  QByteArray Text;
  Text += "[Desktop Entry]\n";
  Text += "Type=Application\n";
  Text += "Version=1.0\n";
  Text += "Name=" + EscapeString(AName).toUtf8() + "\n";
  Text += "Comment=" + EntryComment + "\n";
  Text += "Comment[zh_CN]=" + EntryCommentChinese + "\n";
  Text += "Exec=" + ExecLine(Arguments).toUtf8() + "\n";
  // Desktops skip an entry whose program is gone (a removed package cannot reach $HOME's
  // autostart folder). TryExec is a plain string, without Exec's quoting and field codes.
  if (Arguments.front().startsWith(QLatin1Char('/'))) {
    Text += "TryExec=" + EscapeString(Arguments.front()).toUtf8() + "\n";
  }
  // The themed icon the installed program brings; elsewhere the session shows its default.
  Text += "Icon=mirovale\n";
  Text += "Terminal=false\n";
  // GNOME skips an autostart entry whose switch is missing or off in some versions.
  Text += "X-GNOME-Autostart-enabled=true\n";
  Text += CommandLineKey + EscapeString(AValue).toUtf8() + "\n";
  QSaveFile Out(File);
  if (!Out.open(QIODevice::WriteOnly)) {
    return false;
  }
  Out.write(Text);
  return Out.commit();
}

QString TDesktopRegistry::ReadString(const QString& AName) {
  const QString Name = FileOf(AName);
  QFile File(Name);
  if (Name.isEmpty() || !File.open(QIODevice::ReadOnly)) {
    return QString();
  }
  for (const QByteArray& Line : File.readAll().split('\n')) {
    if (Line.startsWith(CommandLineKey)) {
      return UnescapeString(QString::fromUtf8(Line.mid(CommandLineKey.size())));
    }
  }
  return QString();
}

bool TDesktopRegistry::ValueExists(const QString& AName) {
  const QString File = FileOf(AName);
  return !File.isEmpty() && QFileInfo::exists(File);
}

bool TDesktopRegistry::DeleteValue(const QString& AName) {
  const QString File = FileOf(AName);
  return !File.isEmpty() && QFile::remove(File);
}
