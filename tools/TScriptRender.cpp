#include "TScriptRender.h"

#include "ScreenComposition.h"
#include "TContactSheet.h"
#include "THeadless.h"
#include "TScriptRun.h"
#include "ToolArguments.h"
#include "figures/ScreenBitmap.h"
#include "figures/TScriptSection.h"
#include "platform/TIniFile.h"
#include "script/TFmBackGround.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// The latest moment asked for, a day: a visualization comes every few hours at most, and a
// figure that never ends costs its ticks up to the moment.
constexpr int MaxSeconds = 86400;

// The texts in one translation context.
class TRenderText {
  Q_DECLARE_TR_FUNCTIONS(ScriptRender)
};

void Say(const QString& AText) {
  const QByteArray Bytes = (QStringLiteral("mirovale: ") + AText + u'\n').toUtf8();
  std::fwrite(Bytes.constData(), 1, std::size_t(Bytes.size()), stderr);
  std::fflush(stderr);
}

QString Usage() {
  return TRenderText::tr(
      "用法: mirovale --render 脚本.ini [--size 宽x高] --at 秒 --out 画面.png\n"
      "      mirovale --render 脚本.ini [--size 宽x高] --sheet 联系表.png [--every 秒]\n"
      "      其他选项: --colors 颜色1,颜色2  --image-dir 图片文件夹");
}

// Seconds as decimal text ('.' before the fraction) into whole ms; ANonZero refuses 0.
bool ParseSeconds(const QString& AText, bool ANonZero, std::int64_t& AMs) {
  static const QRegularExpression Form(QStringLiteral("^[0-9]+(\\.[0-9]*)?$|^\\.[0-9]+$"));
  if (!Form.match(AText).hasMatch()) {
    return false;
  }
  const double Seconds = AText.toDouble();
  if (!std::isfinite(Seconds) || Seconds > MaxSeconds) {
    return false;
  }
  AMs = std::llround(Seconds * 1000.0);
  return !ANonZero || AMs > 0;
}

// A colour as the settings file holds one (decimal, or hexadecimal after "0x" or "$", as
// 0x00BBGGRR), or as #RRGGBB.
bool ParseColor(const QString& AText, TColor& AColor) {
  if (ParseHashColor(AText, AColor)) {
    return true;
  }
  int Value = 0;
  if (!TIniFile::ParseInteger(AText, Value) || Value < 0 || Value > 0xFFFFFF) {
    return false;
  }
  AColor = TColor(Value);
  return true;
}

// Writes AImage as a PNG in one replace of AFile: a failed write leaves no half picture.
bool SavePng(const QImage& AImage, const QString& AFile) {
  QSaveFile File(AFile);
  return File.open(QIODevice::WriteOnly) && AImage.save(&File, "PNG") && File.commit();
}

QString SecondsText(std::int64_t AMs) {
  return QString::number(double(AMs) / 1000.0, 'f', 3);
}

// A box the program showed (answered at once here), and when.
struct TShownBox {
  std::int64_t At = 0;
  QString Text;
};

// Everything one render plays: the headless program, the user's colours as a settings file,
// the run, and the boxes it showed.
class TRender {
public:
  TRender(THeadless& AHeadless, const TRenderRequest& ARequest) : FHeadless(AHeadless) {
    FHeadless.Fake.Dialogs.WhileOpen = [this](const TDialogRecord& ABox, TColor) {
      FBoxes.push_back({FRun ? FRun->Elapsed() : 0, ABox.Text});
    };
    if (ARequest.Colors) {
      // The user's colours reach the loader the one way the program has: a settings file with
      // the default colours turned off.
      const QString File = FOptionsDir.filePath(QStringLiteral("Options.ini"));
      QFile Options(File);
      if (Options.open(QIODevice::WriteOnly)) {
        Options.write(QStringLiteral("[Options]\nDefault Color=0\nColor1=%1\nColor2=%2\n")
                          .arg(ARequest.Colors->Color1)
                          .arg(ARequest.Colors->Color2)
                          .toLatin1());
      }
      FOptionsIni = std::make_unique<TIniFile>(File);
    }
    FScreen = ARequest.Screen;
    FScript = QFileInfo(ARequest.Script).absoluteFilePath();
    FImageDir = ToolImageDir(ARequest.ImageDir);
  }
  ~TRender() {
    FRun.reset();
    FHeadless.Fake.Dialogs.WhileOpen = nullptr;
  }
  TRender(const TRender&) = delete;
  TRender& operator=(const TRender&) = delete;

  // Plays the script afresh from its start, on ASurface.
  TScriptRun& Start(TScriptRun::TSurface ASurface) {
    FRun.reset();
    FBoxes.clear();
    FRun = std::make_unique<TScriptRun>(FHeadless.Fake, FScreen, FImageDir, FOptionsIni.get());
    FRun->Start(FScript, ASurface);
    return *FRun;
  }
  // From now on the figures draw on a surface of the screen's size, as the program's do.
  static void UseScreenSurface() {
    AllocScreenBitmap(true);
    ResetBitmapTools();
  }
  QImage Screen() { return ComposeScreen(FRun->Sequencer().FmBackGround(), FScreen); }
  void ReportBoxes() const {
    for (const TShownBox& Box : FBoxes) {
      Say(TRenderText::tr("%1 秒: 程序在此显示消息框: %2").arg(SecondsText(Box.At), Box.Text));
    }
  }

private:
  THeadless& FHeadless;
  QTemporaryDir FOptionsDir;
  std::unique_ptr<TIniFile> FOptionsIni;
  TPoint FScreen;
  QString FScript;
  QString FImageDir;
  std::unique_ptr<TScriptRun> FRun;
  std::vector<TShownBox> FBoxes;
};

QString PlayingText(const TScriptRun& ARun) {
  if (const TPlayedFigure* Figure = ARun.Playing()) {
    return QStringLiteral("%1 (%2)").arg(Figure->Section, FigureKindName(Figure->Type));
  }
  return ARun.Course().empty() || !ARun.Course().front().Started ? TRenderText::tr("开始")
                                                                 : TRenderText::tr("停顿");
}

// When the figure on the screen at AAt started, as far as a play on a one-pixel surface tells
// (the course is the same): only its frames need pixels. 0 when everything must be drawn: a
// picture shown before it leaves the surface at the picture's size for the figures after it.
std::int64_t DrawnFrom(TRender& ARender, std::int64_t AAt) {
  TScriptRun& Probe = ARender.Start(TScriptRun::TSurface::Minimal);
  Probe.RunUntil(AAt);
  const TPlayedFigure* Shown = Probe.Playing();
  const std::int64_t From = Shown ? Shown->Start : AAt;
  for (const TPlayedFigure& Figure : Probe.Course()) {
    if (Figure.Started && Figure.Start < From && Figure.Type == TObjectType::Image) {
      return 0;
    }
  }
  return From;
}

int RenderFrame(const TRenderRequest& ARequest, TRender& ARender) {
  // A script may run for hours: the figures before the one on the screen play on a surface of
  // one pixel, and only that one draws at the screen's size, from its start, as it would.
  const std::int64_t From = DrawnFrom(ARender, *ARequest.At);
  TScriptRun& Run =
      ARender.Start(From > 0 ? TScriptRun::TSurface::Minimal : TScriptRun::TSurface::Screen);
  if (From > 0) {
    Run.RunUntil(From - 1);
    if (Run.Running()) {
      TRender::UseScreenSurface();
    }
  }
  Run.RunUntil(*ARequest.At);
  const QImage Screen = ARender.Screen();
  ARender.ReportBoxes();
  if (!Run.Running() && Run.Elapsed() < *ARequest.At) {
    Say(TRenderText::tr("可视化在 %1 秒时已结束，此后屏幕上没有本程序的窗口")
            .arg(SecondsText(Run.Elapsed())));
  }
  if (!SavePng(Screen, ARequest.Out)) {
    Say(TRenderText::tr("无法写入文件: %1").arg(ARequest.Out));
    return 1;
  }
  return 0;
}

int RenderSheet(const TRenderRequest& ARequest, TRender& ARender) {
  TScriptRun& Run = ARender.Start(TScriptRun::TSurface::Screen);
  TSheetContent Content;
  Content.Title = QFileInfo(ARequest.Script).fileName();
  Content.Screen = QSize(ARequest.Screen.X, ARequest.Screen.Y);
  Content.Every = ARequest.Every;
  const QSize Frame = SheetFrameSize(Content.Screen);
  for (int K = 0;; ++K) {
    const std::int64_t At = std::int64_t(K) * ARequest.Every;
    Run.RunUntil(At);
    if (!Run.Running()) {
      break;
    }
    if (K == MaxSheetFrames) {
      Say(TRenderText::tr(
              "联系表最多 %1 帧：每 %2 秒一帧时，脚本在 %3 秒后仍在播放；请用更大的 --every")
              .arg(MaxSheetFrames)
              .arg(double(ARequest.Every) / 1000.0)
              .arg(SecondsText(At)));
      return 2;
    }
    Content.Frames.push_back(
        {At, PlayingText(Run),
         ARender.Screen().scaled(Frame, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)});
  }
  ARender.ReportBoxes();
  Content.End = Run.Elapsed();
  Content.Course = Run.Course();
  if (!SavePng(DrawContactSheet(Content), ARequest.Sheet)) {
    Say(TRenderText::tr("无法写入文件: %1").arg(ARequest.Sheet));
    return 1;
  }
  return 0;
}

} // namespace

std::variant<TRenderRequest, QString> ParseRenderArguments(const QStringList& AArguments) {
  TRenderRequest Request;
  QStringList Seen;
  bool HasScript = false;
  for (int I = 0; I < AArguments.size(); ++I) {
    const QString& Argument = AArguments[I];
    if (!Argument.startsWith(QStringLiteral("--"))) {
      if (HasScript) {
        return TRenderText::tr("多余的参数: %1").arg(Argument);
      }
      Request.Script = THeadless::FindScript(Argument);
      HasScript = true;
      continue;
    }
    static const QStringList Known{QStringLiteral("--size"),     QStringLiteral("--at"),
                                   QStringLiteral("--out"),      QStringLiteral("--sheet"),
                                   QStringLiteral("--every"),    QStringLiteral("--colors"),
                                   QStringLiteral("--image-dir")};
    if (!Known.contains(Argument)) {
      return TRenderText::tr("未知选项: %1").arg(Argument);
    }
    if (Seen.contains(Argument)) {
      return TRenderText::tr("%1 只能给一次").arg(Argument);
    }
    Seen << Argument;
    if (I + 1 >= AArguments.size()) {
      return TRenderText::tr("%1 后面缺少值").arg(Argument);
    }
    const QString Value = AArguments[++I];
    if (Argument == QStringLiteral("--size")) {
      const std::optional<TPoint> Size = ParseScreenSize(Value);
      if (!Size) {
        return TRenderText::tr("屏幕尺寸应为 宽x高，每边 1 到 %1: %2")
            .arg(MaxToolScreenSide)
            .arg(Value);
      }
      Request.Screen = *Size;
    } else if (Argument == QStringLiteral("--at")) {
      std::int64_t Ms = 0;
      if (!ParseSeconds(Value, false, Ms)) {
        return TRenderText::tr("--at 应为 0 到 %1 之间的秒数: %2").arg(MaxSeconds).arg(Value);
      }
      Request.At = Ms;
    } else if (Argument == QStringLiteral("--every")) {
      if (!ParseSeconds(Value, true, Request.Every)) {
        return TRenderText::tr("--every 应为大于 0 的秒数: %1").arg(Value);
      }
    } else if (Argument == QStringLiteral("--colors")) {
      const QStringList Parts = Value.split(u',');
      TUserColors Colors;
      if (Parts.size() != 2 || !ParseColor(Parts[0].trimmed(), Colors.Color1) ||
          !ParseColor(Parts[1].trimmed(), Colors.Color2)) {
        return TRenderText::tr(
                   "--colors 应为以逗号分开的两个颜色（设置文件中的数值，或 #RRGGBB）: %1")
            .arg(Value);
      }
      Request.Colors = Colors;
    } else if (Value.isEmpty()) {
      return TRenderText::tr("%1 后面缺少值").arg(Argument);
    } else if (Argument == QStringLiteral("--out")) {
      Request.Out = Value;
    } else if (Argument == QStringLiteral("--sheet")) {
      Request.Sheet = Value;
    } else {
      Request.ImageDir = Value;
    }
  }
  if (!HasScript || Request.Script.isEmpty()) {
    return TRenderText::tr("缺少脚本文件");
  }
  const bool Frame = Request.At || !Request.Out.isEmpty();
  if (Frame && !Request.Sheet.isEmpty()) {
    return TRenderText::tr("--at/--out 与 --sheet 不能同时使用");
  }
  if (!Frame && Request.Sheet.isEmpty()) {
    return TRenderText::tr("需要 --at 和 --out，或 --sheet");
  }
  if (Frame && (!Request.At || Request.Out.isEmpty())) {
    return Request.At ? TRenderText::tr("缺少 --out") : TRenderText::tr("缺少 --at");
  }
  if (Seen.contains(QStringLiteral("--every")) && Request.Sheet.isEmpty()) {
    return TRenderText::tr("--every 只用于 --sheet");
  }
  return Request;
}

int RunRender(const QStringList& AArguments) {
  // Before the first text: the answers are in the user's language too.
  THeadless Headless;
  const std::variant<TRenderRequest, QString> Parsed = ParseRenderArguments(AArguments);
  if (const QString* Message = std::get_if<QString>(&Parsed)) {
    Say(*Message + u'\n' + Usage());
    return 2;
  }
  TRenderRequest Request = std::get<TRenderRequest>(Parsed);

  const QFileInfo Script(Request.Script);
  if (!Script.isFile() || !Script.isReadable()) {
    Say(TRenderText::tr("无法读取脚本: %1").arg(Request.Script));
    return 1;
  }
  if (!Request.ImageDir.isEmpty() && !QFileInfo(Request.ImageDir).isDir()) {
    Say(TRenderText::tr("找不到图片文件夹: %1").arg(Request.ImageDir));
    return 1;
  }
  TRender Render(Headless, Request);
  return Request.At ? RenderFrame(Request, Render) : RenderSheet(Request, Render);
}
