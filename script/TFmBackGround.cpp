#include "TFmBackGround.h"

#include "platform/Fonts.h"
#include "platform/Platform.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QtMath>
#include <algorithm>

namespace {

// The form as designed; the label keeps its relative place when the form is resized.
constexpr int DesignWidth = 688;
constexpr int DesignHeight = 446;
constexpr int LabelLeft = 192;
constexpr int LabelTop = 184;
constexpr int LabelWidth = 337;
constexpr int LabelHeight = 44;
constexpr int NoteFontSize = 20;
// The keys' hint: its font's pixel size and its distance from the monitor's edge.
constexpr int KeyHintFontSize = 16;
constexpr int KeyHintMargin = 24;
constexpr int PausedFontSize = 32; // the paused note, read from a step back

QColor ToQColor(TColor AColor) {
  return QColor(GetRValue(AColor), GetGValue(AColor), GetBValue(AColor));
}

// The note, painted in device pixels: its place, its font's pixel size and its text layout are
// the same at any scale factor. Its widget covers the device rectangle rounded out to whole
// device-independent pixels; only the rectangle itself is painted.
class TNoteLabel : public QLabel {
public:
  explicit TNoteLabel(QWidget* AParent) : QLabel(AParent) {}
  // Sets the lines no further apart than the label's height allows, and no closer than the
  // font's pixel size, as the design's 宋体 sets them: the fonts that stand in for 宋体 have
  // taller line spacing, at which two lines would not fit the label at their font size.
  void SetLinesFitted(bool AFitted) { FLinesFitted = AFitted; }
  // ARect in the parent's device pixels.
  void Place(const QRect& ARect) {
    FDeviceRect = ARect;
    const qreal Ratio = devicePixelRatioF();
    const QPoint TopLeft(qFloor(ARect.left() / Ratio), qFloor(ARect.top() / Ratio));
    const QPoint BottomRight(qCeil((ARect.left() + ARect.width()) / Ratio),
                             qCeil((ARect.top() + ARect.height()) / Ratio));
    setGeometry(QRect(TopLeft, BottomRight - QPoint(1, 1)));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter Painter(this);
    const qreal Ratio = devicePixelRatioF();
    Painter.scale(1 / Ratio, 1 / Ratio);
    const QRect Own = FDeviceRect.translated(-qRound(x() * Ratio), -qRound(y() * Ratio));
    Painter.fillRect(Own, palette().color(QPalette::Window));
    Painter.setFont(font());
    Painter.setPen(palette().color(QPalette::WindowText));
    if (!FLinesFitted) {
      Painter.drawText(Own, int(alignment()), text());
      return;
    }
    // Bottom-aligned bands of one line each, the lines centred across; the ink of every line is
    // centred in its band, so that no line reaches into the next or out of the label.
    const QStringList Lines = text().split(u'\n');
    const QFontMetrics Metrics(font());
    const int Pitch = std::max(font().pixelSize(),
                               std::min(Metrics.lineSpacing(), Own.height() / int(Lines.size())));
    int InkTop = 0;
    int InkBottom = 0;
    for (const QString& Line : Lines) {
      const QRect Ink = Metrics.tightBoundingRect(Line);
      InkTop = std::min(InkTop, Ink.top());
      InkBottom = std::max(InkBottom, Ink.bottom());
    }
    const int Baseline = (Pitch - (InkBottom - InkTop + 1)) / 2 - InkTop;
    int Top = Own.bottom() + 1 - int(Lines.size()) * Pitch;
    for (const QString& Line : Lines) {
      const int Left = Own.left() + (Own.width() - Metrics.horizontalAdvance(Line)) / 2;
      Painter.drawText(QPoint(Left, Top + Baseline), Line);
      Top += Pitch;
    }
  }

private:
  QRect FDeviceRect;
  bool FLinesFitted = false;
};

} // namespace

TFmBackGround::TFmBackGround() {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setWindowTitle(QStringLiteral("FmBackGround"));
  setAutoFillBackground(true);
  SetColor(0);

  LbHelp = new TNoteLabel(this);
  LbHelp->setObjectName(QStringLiteral("LbHelp"));
  LbHelp->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  QPalette LabelPalette = LbHelp->palette();
  LabelPalette.setColor(QPalette::Window, Qt::black);
  LabelPalette.setColor(QPalette::WindowText, Qt::white);
  LbHelp->setPalette(LabelPalette);
  const QString Note = tr("我们会在屏幕生成不同形状的图案,\n并且持续几秒,以达到放松眼睛的效果.");
  LbHelp->setText(Note);
  LbHelp->setFont(SongFont(NoteFontSize));
  static_cast<TNoteLabel*>(LbHelp)->SetLinesFitted(true);
  static_cast<TNoteLabel*>(LbHelp)->Place(QRect(LabelLeft, LabelTop, LabelWidth, LabelHeight));
  resize(DesignWidth, DesignHeight);

  LbKeyHint = new TNoteLabel(this);
  LbKeyHint->setObjectName(QStringLiteral("LbKeyHint"));
  LbKeyHint->setAlignment(Qt::AlignCenter);
  LbKeyHint->setPalette(LabelPalette);
  LbKeyHint->setFont(SongFont(KeyHintFontSize));
  LbKeyHint->setText(tr("Esc 停止 · 空格 暂停/继续"));
  LbKeyHint->hide();
  LbPaused = new TNoteLabel(this);
  LbPaused->setObjectName(QStringLiteral("LbPaused"));
  LbPaused->setAlignment(Qt::AlignCenter);
  LbPaused->setPalette(LabelPalette);
  LbPaused->setFont(SongFont(PausedFontSize));
  LbPaused->setText(tr("已暂停"));
  LbPaused->hide();
  TmKeyHint.OnTimer = [this] {
    TmKeyHint.SetEnabled(false);
    LbKeyHint->hide();
  };
}

TFmBackGround::~TFmBackGround() {
  if (!FCovers.empty() || isVisible()) {
    HideCovering();
  }
}

void TFmBackGround::ShowCovering(int AWidth, int AHeight, TColor AColor) {
  FPlaced = {0, 0, AWidth, AHeight};
  Platform().Screens->CoverMonitor(*this, FPlaced);
  SetColor(AColor);
  PlaceNote();
  show();
  raise();
  activateWindow();
  CoverOtherMonitors();
  Platform().Screens->SetOnChange([this] { CoverOtherMonitors(); });
}

void TFmBackGround::HideCovering() {
  TmKeyHint.SetEnabled(false);
  LbKeyHint->hide();
  LbPaused->hide();
  FFigureArea = QRect();
  FFigureWindow = nullptr;
  if (Platform().Screens) {
    Platform().Screens->SetOnChange(nullptr);
  }
  FCovers.clear();
  hide();
}

void TFmBackGround::CoverOtherMonitors() {
  // The backdrop itself keeps its place and size; monitors it does not cover get a cover each.
  IScreens& Screens = *Platform().Screens;
  const TRect& Own = FPlaced;
  std::vector<TRect> Wanted;
  for (const TRect& Monitor : Screens.Monitors()) {
    const bool Inside = Monitor.Left >= Own.Left && Monitor.Top >= Own.Top &&
                        Monitor.Right <= Own.Right && Monitor.Bottom <= Own.Bottom;
    if (!Inside && Monitor.Width() > 0 && Monitor.Height() > 0) {
      Wanted.push_back(Monitor);
    }
  }
  FCovers.resize(Wanted.size());
  for (std::size_t I = 0; I < Wanted.size(); ++I) {
    if (!FCovers[I]) {
      FCovers[I] = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint |
                                                          Qt::WindowStaysOnTopHint);
      FCovers[I]->setWindowTitle(windowTitle());
      FCovers[I]->setAutoFillBackground(true);
    }
    QWidget& Cover = *FCovers[I];
    Cover.setPalette(palette());
    if (Screens.WindowBounds(Cover) != Wanted[I] || !Cover.isVisible()) {
      Screens.CoverMonitor(Cover, Wanted[I]);
    }
    Cover.show();
    // The offscreen platform has no stacking order and only warns.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
      Cover.raise();
    }
  }
}

void TFmBackGround::SetColor(TColor AColor) {
  FColor = AColor;
  QPalette Palette = palette();
  Palette.setColor(QPalette::Window, ToQColor(AColor));
  setPalette(Palette);
}

void TFmBackGround::resizeEvent(QResizeEvent* AEvent) {
  QWidget::resizeEvent(AEvent);
  PlaceNote();
  static_cast<TNoteLabel*>(LbKeyHint)->Place(KeyHintRect(FKeyHintAtTop));
  PlacePausedNote();
}

void TFmBackGround::ShowKeyHint(int AMs) {
  if (!isVisible()) {
    return;
  }
  FKeyHintAtTop = false;
  static_cast<TNoteLabel*>(LbKeyHint)->Place(KeyHintRect(false));
  LbKeyHint->show();
  LbKeyHint->raise();
  TmKeyHint.SetInterval(AMs);
  TmKeyHint.SetEnabled(true);
}

void TFmBackGround::KeepHintClearOf(QWidget& AWindow) {
  FFigureWindow = &AWindow;
  // Each look at the window's place is a round trip to the X server, on every tick: only a note
  // that shows needs it.
  if (LbKeyHint->isHidden() && LbPaused->isHidden()) {
    return;
  }
  ReadFigureArea();
  PlacePausedNote();
  if (LbKeyHint->isHidden()) {
    return;
  }
  for (const bool AtTop : {FKeyHintAtTop, !FKeyHintAtTop}) {
    if (!KeyHintRect(AtTop).intersects(FFigureArea)) {
      FKeyHintAtTop = AtTop;
      static_cast<TNoteLabel*>(LbKeyHint)->Place(KeyHintRect(AtTop));
      return;
    }
  }
  // A figure that covers both places: the hint could not be read anyway.
  TmKeyHint.SetEnabled(false);
  LbKeyHint->hide();
}

void TFmBackGround::ForgetFigureWindow() {
  ReadFigureArea();
  FFigureWindow = nullptr;
}

void TFmBackGround::ReadFigureArea() {
  if (FFigureWindow) {
    const TRect Area = Platform().Screens->WindowBounds(*FFigureWindow);
    FFigureArea = QRect(Area.Left, Area.Top, Area.Width(), Area.Height());
  }
}

void TFmBackGround::ShowPausedNote(bool AShow) {
  if (!AShow || !isVisible()) {
    LbPaused->hide();
    return;
  }
  ReadFigureArea();
  PlacePausedNote();
  LbPaused->show();
  LbPaused->raise();
}

void TFmBackGround::PlacePausedNote() {
  // A figure that covers both places leaves the note at the top, over it: the user paused it.
  const bool AtTop = !NoteRect(*LbPaused, true).intersects(FFigureArea) ||
                     NoteRect(*LbPaused, false).intersects(FFigureArea);
  static_cast<TNoteLabel*>(LbPaused)->Place(NoteRect(*LbPaused, AtTop));
}

QRect TFmBackGround::NoteRect(const QLabel& ALabel, bool AAtTop) const {
  // The backdrop lies at 0,0 of the screen, so its device pixels are the screen's.
  const qreal Ratio = devicePixelRatioF();
  const int Width = qRound(width() * Ratio);
  const int Height = qRound(height() * Ratio);
  const QSize Text = QFontMetrics(ALabel.font()).size(0, ALabel.text()) + QSize(16, 8);
  const int Top = AAtTop ? KeyHintMargin : Height - KeyHintMargin - Text.height();
  return QRect((Width - Text.width()) / 2, Top, Text.width(), Text.height());
}

void TFmBackGround::PlaceNote() {
  // The label's centre stays at the same fraction of the form, its size unchanged, in device
  // pixels, so that the note looks the same at any scale factor, as the figures do.
  const qreal Ratio = devicePixelRatioF();
  const int Width = qRound(width() * Ratio);
  const int Height = qRound(height() * Ratio);
  const int CenterX = (2 * LabelLeft + LabelWidth) * Width / (2 * DesignWidth);
  const int CenterY = (2 * LabelTop + LabelHeight) * Height / (2 * DesignHeight);
  static_cast<TNoteLabel*>(LbHelp)->Place(
      QRect(CenterX - LabelWidth / 2, CenterY - LabelHeight / 2, LabelWidth, LabelHeight));
}
