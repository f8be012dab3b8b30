#include "TScriptCheck.h"

#include "THeadless.h"
#include "TScriptRun.h"
#include "ToolArguments.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

QString Seconds(std::int64_t AMs) {
  return QStringLiteral("%1 s").arg(double(AMs) / 1000.0, 0, 'f', 3);
}

// A colour of a script (0x00BBGGRR) as "#RRGGBB".
QString ColorName(TColor AColor) {
  return QStringLiteral("#%1%2%3")
      .arg(AColor & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((AColor >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((AColor >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
      .toUpper();
}

// Plays the script and notes when each figure starts and leaves the queue.
void Play(TScriptRun& ARun, TScriptCheck& ACheck, std::int64_t ALimit) {
  const TSequencer& Sequencer = ARun.Sequencer();
  for (const TFigureEntry& Entry : Sequencer.FigureQueue()) {
    ACheck.Figures.push_back(
        {.Section = Entry.Name.mid(int(std::strlen("Object"))), .Type = Entry.Type});
  }
  const std::size_t Count = ACheck.Figures.size();
  std::size_t Removed = 0;
  for (;;) {
    const std::size_t NowRemoved =
        Sequencer.VisualizationRunning() ? Count - Sequencer.FigureQueue().size() : Count;
    for (; Removed < NowRemoved; ++Removed) {
      ACheck.Figures[Removed].Ended = true;
      ACheck.Figures[Removed].End = ARun.Elapsed();
    }
    if (Removed < Count && Sequencer.FigureStarted() && !ACheck.Figures[Removed].Started) {
      ACheck.Figures[Removed].Started = true;
      ACheck.Figures[Removed].Start = ARun.Elapsed();
    }
    if (!ARun.Step(ALimit)) {
      break;
    }
  }
  ACheck.Ended = !ARun.Running();
  ACheck.Total = ARun.Elapsed();
}

int Write(std::FILE* AStream, const QString& AText) {
  const QByteArray Bytes = AText.toUtf8();
  const bool Written = std::fwrite(Bytes.constData(), 1, std::size_t(Bytes.size()), AStream) ==
                       std::size_t(Bytes.size());
  return Written && std::fflush(AStream) == 0 ? 0 : 1;
}

QString Tr(const char* AText) {
  return QCoreApplication::translate("ScriptCheck", AText);
}

} // namespace

TScriptCheck CheckScript(TFakePlatform& AFake, const QString& AScriptFile, TPoint AScreen,
                         const QString& AImageDir, std::int64_t ALimit) {
  TScriptCheck Check;
  {
    TScriptRun Run(AFake, AScreen, AImageDir, nullptr);
    Run.Start(AScriptFile);
    if (Run.Sequencer().HasBackColor()) {
      Check.Settings = TScriptSettings{.SmallPause = Run.Sequencer().SmallPause(),
                                       .BackColor = Run.Sequencer().BackColor()};
    }
    Play(Run, Check, ALimit);
  }
  std::stable_sort(Check.Problems.begin(), Check.Problems.end(),
                   [](const TCheckProblem& A, const TCheckProblem& B) { return A.Line < B.Line; });
  return Check;
}

QStringList CheckReport(const QString& AName, TPoint AScreen, const TScriptCheck& ACheck) {
  QStringList Lines;
  for (const TCheckProblem& Problem : ACheck.Problems) {
    QString Where = QStringLiteral("%1:%2: [%3]").arg(AName).arg(Problem.Line).arg(Problem.Section);
    if (!Problem.Key.isEmpty()) {
      Where += u' ' + Problem.Key;
    }
    Lines << Where + QStringLiteral(": ") + Problem.Message;
  }
  Lines << QStringLiteral("%1: %2 figures at %3x%4")
               .arg(AName)
               .arg(ACheck.Figures.size())
               .arg(AScreen.X)
               .arg(AScreen.Y);
  if (ACheck.Settings) {
    Lines << QStringLiteral("  backdrop %1, pause %2 ms after each figure")
                 .arg(ColorName(ACheck.Settings->BackColor))
                 .arg(ACheck.Settings->SmallPause);
  } else {
    Lines << QStringLiteral("  no backdrop, no pause (no section of ObjectType=7)");
  }
  std::int64_t Last = 0;
  for (const TCheckedFigure& Figure : ACheck.Figures) {
    if (!Figure.Started) {
      Lines << QStringLiteral("  %1  [%2] %3: not started")
                   .arg(Seconds(ACheck.Total), 10)
                   .arg(Figure.Section, ObjectTypeName(Figure.Type));
      continue;
    }
    if (Figure.Start > Last) {
      Lines << QStringLiteral("  %1  wait %2")
                   .arg(Seconds(Last), 10)
                   .arg(Seconds(Figure.Start - Last));
    }
    const std::int64_t End = Figure.Ended ? Figure.End : ACheck.Total;
    Lines << QStringLiteral("  %1  [%2] %3, %4%5")
                 .arg(Seconds(Figure.Start), 10)
                 .arg(Figure.Section, ObjectTypeName(Figure.Type), Seconds(End - Figure.Start),
                      Figure.Ended ? QString() : QStringLiteral(" and still playing"));
    Last = End;
  }
  Lines << (ACheck.Ended ? QStringLiteral("  total %1").arg(Seconds(ACheck.Total))
                         : QStringLiteral("  total more than %1 (not played further)")
                               .arg(Seconds(ACheck.Total)));
  return Lines;
}

int RunScriptCheck(const QStringList& AArguments) {
  const QString Usage = Tr("用法: mirovale --check 脚本.ini [--size 宽x高] [--image-dir 目录]\n");
  QString Script;
  QString ImageDir;
  TPoint Screen{1024, 768};
  for (qsizetype I = 0; I < AArguments.size(); ++I) {
    const QString& Argument = AArguments[I];
    const bool HasValue = I + 1 < AArguments.size();
    if (Argument == QStringLiteral("--size") && HasValue) {
      const std::optional<TPoint> Size = ParseScreenSize(AArguments[++I]);
      if (!Size) {
        Write(stderr, Tr("mirovale: 屏幕尺寸应为 宽x高，每边 1 到 %1: %2\n")
                              .arg(MaxToolScreenSide)
                              .arg(AArguments[I]) +
                          Usage);
        return 2;
      }
      Screen = *Size;
    } else if (Argument == QStringLiteral("--image-dir") && HasValue) {
      ImageDir = AArguments[++I];
    } else if (Script.isEmpty() && !Argument.startsWith(QStringLiteral("--"))) {
      Script = Argument;
    } else {
      Write(stderr, Tr("mirovale: 未知参数: %1\n").arg(Argument) + Usage);
      return 2;
    }
  }
  if (Script.isEmpty()) {
    Write(stderr, Usage);
    return 2;
  }
  THeadless Headless;
  const TScriptCheck Check =
      CheckScript(Headless.Fake, Script, Screen, ToolImageDir(ImageDir), CheckPlayLimit);
  if (Write(stdout, CheckReport(Script, Screen, Check).join(u'\n') + u'\n') != 0) {
    return 1;
  }
  return Check.Problems.empty() ? 0 : 1;
}
