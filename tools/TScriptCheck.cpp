/*
 * Checks one script and prints the findings: RunScriptCheck reads the arguments, CheckScript
 * gathers the problems and CheckReport turns them into lines. CheckScript first compares the
 * script's text with what the loader reads of it, then plays the script on the fake platform up to
 * a time limit and records its message boxes. CheckPlayed joins the two by position, so the figure
 * sections, the refusal reasons and the played course must be in the same order. The fake
 * platform's screen size and message handler are replaced for this and put back afterwards.
 */
#include "TScriptCheck.h"

#include "ScriptKeys.h"
#include "THeadless.h"
#include "TScriptRun.h"
#include "ToolArguments.h"
#include "figures/TDrawGrid.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

namespace {

QString Seconds(std::int64_t AMs) {
  return TCheckText::tr("%1 秒").arg(double(AMs) / 1000.0, 0, 'f', 3);
}

// A colour of a script (0x00BBGGRR) as "#RRGGBB".
QString ColorName(TColor AColor) {
  // Red is the low byte, so it is written first: 0x00FF8040 gives "#4080FF".
  return QStringLiteral("#%1%2%3")
      .arg(AColor & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((AColor >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((AColor >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
      .toUpper();
}

// A box a figure showed while it was the queue's head.
struct TBox {
  std::size_t Figure = 0;
  QString Text;
};

// Why the loaded figure of AEntry refuses to start, when the text alone can tell.
QString RefusalReason(const TFigureEntry& AEntry) {
  // Empty when there is nothing to explain, since CheckPlayed puts the result straight after the
  // box's text.
  if (const auto* Grid = dynamic_cast<const TDrawGrid*>(AEntry.Figure.get())) {
    const std::int64_t Stripe = Grid->StripeWidth();
    if (Stripe < 2) {
      return TCheckText::tr(" (条纹宽 %1 像素: %2 %3 / ColumnCount %4 / ColumnWidth %5 应不小于 2)")
          .arg(Stripe)
          .arg(Grid->Horizontal ? TCheckText::tr("高度") : TCheckText::tr("宽度"))
          .arg(Grid->Horizontal ? Grid->Height : Grid->Width)
          .arg(Grid->ColumnCount)
          .arg(Grid->ColumnWidth);
    }
  }
  return {};
}

// A figure that plays less than this shows nothing a person can follow: at most its first step
// and the check that ends it.
constexpr std::int64_t EndsAtOnce{200};

// What the run showed of each figure: its boxes, an end at once, no end at all.
void CheckPlayed(TScriptCheck& ACheck, const std::vector<const TSectionPlay*>& AFigures,
                 const std::vector<TSectionPlay>& ASections, const std::vector<TBox>& ABoxes,
                 const std::vector<QString>& ARefusals, const QString& AImageDir,
                 std::int64_t ALimit) {
  std::vector<std::vector<QString>> BoxesOf(AFigures.size());
  for (const TBox& Box : ABoxes) {
    // A box shown after the last figure has left the queue carries an index equal to the number of
    // figures and belongs to none of them.
    if (Box.Figure < BoxesOf.size()) {
      BoxesOf[Box.Figure].push_back(Box.Text);
    }
  }
  for (std::size_t I = 0; I < AFigures.size(); ++I) {
    const TSectionPlay& Section = *AFigures[I];
    // The keys come from the first section of the name, because a repeated section's own keys are
    // not read.
    const TIniText::TOutlineSection& Text = *ASections[std::size_t(Section.First)].Text;
    const TIniText::TOutlineKey* Picture =
        Section.Type == TObjectType::Image ? FindKey(Text, QStringLiteral("ImageRoot")) : nullptr;
    // Counts every box, even those passed over below, so that a figure that ended because of its
    // box is not reported a second time as ending at once.
    const bool Boxed = !BoxesOf[I].empty();
    for (const QString& Box : BoxesOf[I]) {
      // A picture outside the folder has been reported at its key already.
      if (Picture && ImagePath(AImageDir, Picture->Value).Outside) {
        continue;
      }
      // The refusals follow the loader's own list, whose length has not been compared with
      // AFigures, hence the test.
      const QString Refusal = I < ARefusals.size() ? ARefusals[I] : QString();
      // For a picture the problem points at its ImageRoot key, where the cause can be mended;
      // otherwise at the section's header.
      ACheck.Problems.push_back({Picture ? Picture->Line : Section.Line, Section.Name,
                                 Picture ? Picture->Name : QString(),
                                 TCheckText::tr("图形显示 \"%1\"%2").arg(Box, Refusal)});
    }
    // The index is valid because CheckScript calls this only when both lists have the same length.
    const TPlayedFigure& Played = ACheck.Figures[I];
    // A figure that played 199 ms is reported, one that played 200 ms is not.
    if (Played.Started && Played.Ended && !Boxed && Played.End - Played.Start < EndsAtOnce) {
      ACheck.Problems.push_back({Section.Line,
                                 Section.Name,
                                 {},
                                 TCheckText::tr("立即结束 (播放 %1 毫秒): 看不到任何东西")
                                     .arg(Played.End - Played.Start)});
    }
    if (Played.Started && !Played.Ended) {
      ACheck.Problems.push_back(
          {Section.Line,
           Section.Name,
           {},
           TCheckText::tr("%1 后仍在播放: 图形不会自行结束 (检查到此为止)").arg(Seconds(ALimit))});
    }
  }
  // When the run has not ended and no figure is in the middle of playing, what is still going on
  // is a pause.
  const bool InFigure = std::any_of(ACheck.Figures.begin(), ACheck.Figures.end(),
                                    [](const TPlayedFigure& A) { return A.Started && !A.Ended; });
  if (!ACheck.Ended && !InFigure) {
    // Searched from the end, since the last settings section is the one the loader keeps.
    const auto Settings =
        std::find_if(ASections.rbegin(), ASections.rend(),
                     [](const TSectionPlay& A) { return A.Type == TObjectType::Settings; });
    if (Settings != ASections.rend()) {
      const TIniText::TOutlineSection& Text = *ASections[std::size_t(Settings->First)].Text;
      const TIniText::TOutlineKey* Pause = FindKey(Text, QStringLiteral("SmallPause"));
      // Without a SmallPause key the problem is placed at the section's header.
      ACheck.Problems.push_back(
          {Pause ? Pause->Line : Settings->Line, Settings->Name, Pause ? Pause->Name : QString(),
           TCheckText::tr("图形之后的停顿在 %1 内不会结束").arg(Seconds(ALimit))});
    }
  }
}

} // namespace

TScriptCheck CheckScript(TFakePlatform& AFake, const QString& AScriptFile, TPoint AScreen,
                         const QString& AImageDir, std::int64_t ALimit) {
  TScriptCheck Check;
  const QFileInfo Info(AScriptFile);
  QFile File(AScriptFile);
  // Tested apart from the next condition, so that a missing file gets a different message from a
  // folder or a file that cannot be opened.
  if (!Info.exists()) {
    Check.Problems.push_back({0, {}, {}, TCheckText::tr("文件不存在"), false});
    return Check;
  }
  if (!Info.isFile() || !File.open(QIODevice::ReadOnly)) {
    Check.Problems.push_back(
        {0, {}, {}, TCheckText::tr("无法读取: 程序显示 \"Cannot open file\""), false});
    return Check;
  }
  // A script past the limits is refused before anything of it is held.
  if (const std::optional<TScriptOverLimit> Over = ScriptOverLimits(AScriptFile)) {
    Check.Problems.push_back({Over->Line, {}, {}, Over->Message, false});
    return Check;
  }
  // The sections found below keep pointers into this outline, so it has to live until the function
  // returns.
  const TIniText::TOutline Outline = TIniText(File.readAll()).Outline();
  File.close();

  // The loader, on a screen of the size asked, tells which keys it reads and as what. The
  // screen gets its own size back at the end.
  const TPoint OwnScreen = AFake.Desktop.ScreenSize;
  AFake.Desktop.ScreenSize = AScreen;
  TReadKeys Reads;
  const TKeyReads Note = [&Reads](const QString& ASection, const QString& AKey, TKeyKind AKind) {
    // Filed by name keys, as CheckKeys looks them up, while the value keeps the loader's own
    // spelling for suggestions. A key read twice keeps the kind of its last read.
    Reads[TIniText::NameKey(ASection)].insert(TIniText::NameKey(AKey), TReadKey{AKey, AKind});
  };
  std::vector<QString> Refusals;
  std::vector<const TSectionPlay*> Figures;
  const std::vector<TSectionPlay> Sections = [&] {
    // Loading comes first because it fills Reads through Note; checked earlier, the keys would
    // look unknown.
    TLoadedScript Loaded = LoadScript(AScriptFile, AImageDir, nullptr, &Note);
    std::vector<TSectionPlay> Text = CheckScriptText(Outline, Reads, AImageDir, Check.Problems);
    for (const TFigureEntry& Entry : Loaded.Figures) {
      // Taken here because the loaded figures are gone when this lambda returns, before the script
      // is played.
      Refusals.push_back(RefusalReason(Entry));
    }
    return Text;
  }();
  for (const TSectionPlay& Section : Sections) {
    // A repeated section has taken over its first one's type, so a figure that plays twice is
    // listed twice.
    if (Section.Type && IsFigureType(*Section.Type)) {
      // The pointers stay good because Sections is const and does not grow.
      Figures.push_back(&Section);
    }
  }

  std::vector<TBox> Boxes;
  {
    // Run lives in a block of its own, so it is destroyed before the screen gets its own size
    // back.
    TScriptRun Run(AFake, AScreen, AImageDir, nullptr);
    const std::function<void(const QString&)> Saved = AFake.Dialogs.OnMessage;
    // Installed before Start, so that a box shown while starting is recorded too. It refers to Run
    // and has to be taken out again before Run is destroyed.
    AFake.Dialogs.OnMessage = [&Boxes, &Run, &Figures](const QString& AText) {
      // The figure playing is still in the queue: with 3 figures and 2 queued, the box belongs to
      // index 1, the second one.
      Boxes.push_back({Figures.size() - Run.Sequencer().FigureQueue().size(), AText});
    };
    Run.Start(AScriptFile, TScriptRun::TSurface::Minimal);
    // A back colour is the sign that settings were read; without one, Settings stays empty and the
    // report says so.
    if (Run.Sequencer().HasBackColor()) {
      Check.Settings = TScriptSettings{.SmallPause = Run.Sequencer().SmallPause(),
                                       .BackColor = Run.Sequencer().BackColor()};
    }
    Run.RunUntil(ALimit);
    Check.Figures = Run.Course();
    Check.Ended = !Run.Running();
    Check.Total = Run.Elapsed();
    AFake.Dialogs.OnMessage = Saved;
  }
  AFake.Desktop.ScreenSize = OwnScreen;
  // With different counts the positions would not match, and what the run showed would be blamed
  // on the wrong sections.
  if (Check.Figures.size() == Figures.size()) {
    CheckPlayed(Check, Figures, Sections, Boxes, Refusals, AImageDir, ALimit);
  }
  if (Check.Figures.empty()) {
    Check.Problems.push_back({0, {}, {}, TCheckText::tr("没有可播放的图形"), false});
  }
  std::stable_sort(Check.Problems.begin(), Check.Problems.end(),
                   [](const TCheckProblem& A, const TCheckProblem& B) { return A.Line < B.Line; });
  return Check;
}

QStringList CheckReport(const QString& AName, TPoint AScreen, const TScriptCheck& ACheck) {
  // The summary's lines under its head.
  const QString Indent = QStringLiteral("  ");
  QStringList Lines;
  for (const TCheckProblem& Problem : ACheck.Problems) {
    const QString Head =
        Problem.Line > 0 ? QStringLiteral("%1:%2:").arg(AName).arg(Problem.Line) : AName + u':';
    QString Where;
    if (Problem.InSection) {
      Where += QStringLiteral(" [%1]").arg(Problem.Section);
    }
    if (!Problem.Key.isEmpty()) {
      Where += u' ' + Problem.Key;
    }
    // A full line reads "Script3.ini:12: [Name] Left: message"; the section and key are left out
    // where there are none.
    Lines << (Where.isEmpty() ? Head + u' ' + Problem.Message
                              : Head + Where + QStringLiteral(": ") + Problem.Message);
  }
  // All three are empty when the check stopped before playing, and a summary would then describe
  // nothing.
  if (ACheck.Figures.empty() && !ACheck.Settings && ACheck.Total == 0) {
    return Lines;
  }
  Lines << TCheckText::tr("%1: %2 个图形，屏幕 %3x%4")
               .arg(AName)
               .arg(ACheck.Figures.size())
               .arg(AScreen.X)
               .arg(AScreen.Y);
  if (ACheck.Settings) {
    Lines << (ACheck.Settings->SmallPause > 0
                  ? Indent + TCheckText::tr("背景 %1，每个图形之后停顿 %2 毫秒")
                                 .arg(ColorName(ACheck.Settings->BackColor))
                                 .arg(ACheck.Settings->SmallPause)
                  : Indent + TCheckText::tr("背景 %1，图形之间没有停顿")
                                 .arg(ColorName(ACheck.Settings->BackColor)));
  } else {
    Lines << Indent + TCheckText::tr("没有背景，没有停顿 (没有 ObjectType=7 的节)");
  }
  // The end of the previous started figure, from which the waits are measured.
  std::int64_t Last = 0;
  for (const TPlayedFigure& Figure : ACheck.Figures) {
    // Shown at the time the run stopped, and Last is left alone because nothing played.
    if (!Figure.Started) {
      Lines << Indent + TCheckText::tr("%1  [%2] %3: 未开始")
                            .arg(Seconds(ACheck.Total), 10)
                            .arg(Figure.Section, ObjectTypeName(Figure.Type));
      continue;
    }
    // The gap is the pause: an end at 5000 ms and a next start at 5500 ms give a wait of 0.500 s,
    // listed at 5.000 s.
    if (Figure.Start > Last) {
      Lines << Indent + TCheckText::tr("%1  等待 %2")
                            .arg(Seconds(Last), 10)
                            .arg(Seconds(Figure.Start - Last));
    }
    // A figure cut off by the limit is measured up to the end of the run.
    const std::int64_t End = Figure.Ended ? Figure.End : ACheck.Total;
    Lines << Indent + QStringLiteral("%1  [%2] %3, %4%5")
                          .arg(Seconds(Figure.Start), 10)
                          .arg(Figure.Section, ObjectTypeName(Figure.Type),
                               Seconds(End - Figure.Start),
                               Figure.Ended ? QString() : TCheckText::tr("，仍在播放"));
    Last = End;
  }
  Lines << Indent + (ACheck.Ended
                         ? TCheckText::tr("总计 %1").arg(Seconds(ACheck.Total))
                         : TCheckText::tr("总计超过 %1 (之后不再播放)").arg(Seconds(ACheck.Total)));
  return Lines;
}

int RunScriptCheck(const QStringList& AArguments) {
  // Before the first text: the answers are in the user's language.
  THeadless Headless;
  const QString Usage = QCoreApplication::translate(
      "ScriptCheck", "用法: mirovale --check 脚本.ini [--size 宽x高] [--image-dir 目录]\n");
  QString Script;
  QString ImageDir;
  TPoint Screen{1024, 768};
  for (qsizetype I = 0; I < AArguments.size(); ++I) {
    const QString& Argument = AArguments[I];
    // An option given last, without its value, matches neither option branch and is reported as an
    // unknown argument.
    const bool HasValue = I + 1 < AArguments.size();
    if (Argument == QStringLiteral("--size") && HasValue) {
      // The increment consumes the value, so AArguments[I] in the message below is the size that
      // was refused.
      const std::optional<TPoint> Size = ParseScreenSize(AArguments[++I]);
      if (!Size) {
        WriteText(stderr, QCoreApplication::translate(
                              "ScriptCheck", "mirovale: 屏幕尺寸应为 宽x高，每边 1 到 %1: %2\n")
                                  .arg(MaxToolScreenSide)
                                  .arg(AArguments[I]) +
                              Usage);
        return 2;
      }
      Screen = *Size;
    } else if (Argument == QStringLiteral("--image-dir") && HasValue) {
      ImageDir = AArguments[++I];
    } else if (Script.isEmpty() && !Argument.startsWith(QStringLiteral("--"))) {
      // The first bare argument is taken as the script; a second one is refused as unknown.
      Script = THeadless::FindScript(Argument);
    } else {
      WriteText(
          stderr,
          QCoreApplication::translate("ScriptCheck", "mirovale: 未知参数: %1\n").arg(Argument) +
              Usage);
      return 2;
    }
  }
  if (Script.isEmpty()) {
    WriteText(stderr, Usage);
    return 2;
  }
  const TScriptCheck Check =
      CheckScript(Headless.Fake, Script, Screen, ToolImageDir(ImageDir), CheckPlayLimit);
  // A report that could not be written gives 1, the same status as a script with problems; 2 is
  // kept for wrong arguments.
  if (WriteText(stdout, CheckReport(Script, Screen, Check).join(u'\n') + u'\n') != 0) {
    return 1;
  }
  return Check.Problems.empty() ? 0 : 1;
}
