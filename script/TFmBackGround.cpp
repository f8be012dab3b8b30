#include "TFmBackGround.h"

#include "platform/Fonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>

namespace {

// The form as designed; the label keeps its relative place when the form is resized.
constexpr int DesignWidth = 688;
constexpr int DesignHeight = 446;
constexpr int LabelLeft = 192;
constexpr int LabelTop = 184;
constexpr int LabelWidth = 337;
constexpr int LabelHeight = 44;

QColor ToQColor(TColor AColor) {
  return QColor(GetRValue(AColor), GetGValue(AColor), GetBValue(AColor));
}

// The note's 20-pixel font, or the largest smaller size at which both lines fit the label whole:
// the fonts that stand in for 宋体 have taller lines.
QFont NoteFont(const QString& ANote) {
  for (int Size = 20; Size > 10; --Size) {
    const QFont Font = SongFont(Size);
    const QRect Needed = QFontMetrics(Font).boundingRect(QRect(0, 0, LabelWidth, LabelHeight),
                                                         Qt::AlignHCenter | Qt::AlignBottom, ANote);
    if (Needed.height() <= LabelHeight && Needed.width() <= LabelWidth) {
      return Font;
    }
  }
  return SongFont(10);
}

} // namespace

TFmBackGround::TFmBackGround() {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setWindowTitle(QStringLiteral("FmBackGround"));
  setAutoFillBackground(true);
  SetColor(0);

  LbHelp = new QLabel(this);
  LbHelp->setObjectName(QStringLiteral("LbHelp"));
  LbHelp->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  LbHelp->setAutoFillBackground(true);
  QPalette LabelPalette = LbHelp->palette();
  LabelPalette.setColor(QPalette::Window, Qt::black);
  LabelPalette.setColor(QPalette::WindowText, Qt::white);
  LbHelp->setPalette(LabelPalette);
  const QString Note =
      QStringLiteral("我们会在屏幕生成不同形状的图案,\n并且持续几秒,以达到放松眼睛的效果.");
  LbHelp->setFont(NoteFont(Note));
  LbHelp->setText(Note);
  LbHelp->setGeometry(LabelLeft, LabelTop, LabelWidth, LabelHeight);
  resize(DesignWidth, DesignHeight);
}

void TFmBackGround::ShowCovering(int AWidth, int AHeight, TColor AColor) {
  setGeometry(0, 0, AWidth, AHeight);
  SetColor(AColor);
  show();
  raise();
  activateWindow();
}

void TFmBackGround::SetColor(TColor AColor) {
  FColor = AColor;
  QPalette Palette = palette();
  Palette.setColor(QPalette::Window, ToQColor(AColor));
  setPalette(Palette);
}

void TFmBackGround::resizeEvent(QResizeEvent* AEvent) {
  QWidget::resizeEvent(AEvent);
  // The label's centre stays at the same fraction of the form, its size unchanged.
  const int CenterX = (2 * LabelLeft + LabelWidth) * width() / (2 * DesignWidth);
  const int CenterY = (2 * LabelTop + LabelHeight) * height() / (2 * DesignHeight);
  LbHelp->setGeometry(CenterX - LabelWidth / 2, CenterY - LabelHeight / 2, LabelWidth, LabelHeight);
}
