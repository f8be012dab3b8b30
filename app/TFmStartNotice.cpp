/*
 * Builds the countdown window once and reuses it. ShowCountdown fills in the texts, sizes the
 * window to them and moves it to the corner before showing it; SetSecondsLeft then changes only
 * the label. The texts come from static functions, so they can be had without a window.
 */
#include "TFmStartNotice.h"

#include "platform/Fonts.h"
#include "platform/FormStyle.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int CornerMargin = 16; // from the edges of the screen's free area
}

TFmStartNotice::TFmStartNotice() {
  ApplyFormStyle(this);
  setObjectName(QStringLiteral("FmStartNotice"));
  setWindowTitle(QStringLiteral("Mirovale"));
  // No frame of the window manager's: the window's place is exactly the corner chosen.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                 Qt::WindowDoesNotAcceptFocus);
  // Without this, showing the window would activate it; the buttons' NoFocus policy below likewise
  // keeps a click from moving the focus to them.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFont(SongFont(13));

  LbCountdown = new QLabel(this);
  LbCountdown->setObjectName(QStringLiteral("LbCountdown"));
  BtPostpone = new QPushButton(this);
  BtSkip = new QPushButton(SkipText(), this);
  BtStartNow = new QPushButton(StartNowText(), this);
  for (QPushButton* Button : {BtPostpone, BtSkip, BtStartNow}) {
    Button->setAutoDefault(false);
    Button->setFocusPolicy(Qt::NoFocus);
  }
  auto* Buttons = new QHBoxLayout;
  Buttons->addWidget(BtPostpone);
  Buttons->addWidget(BtSkip);
  Buttons->addWidget(BtStartNow);
  auto* Border = new QFrame(this);
  Border->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* Column = new QVBoxLayout(Border);
  Column->addWidget(LbCountdown);
  Column->addLayout(Buttons);
  auto* Outer = new QVBoxLayout(this);
  Outer->setContentsMargins(0, 0, 0, 0);
  Outer->addWidget(Border);
}

void TFmStartNotice::ShowCountdown(int ASeconds, int APostponeMinutes) {
  // The captions come before adjustSize(), since the size, and from it the position, depends on
  // their length.
  BtPostpone->setText(PostponeText(APostponeMinutes));
  SetSecondsLeft(ASeconds);
  adjustSize();
  if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
    const QRect Area = Screen->availableGeometry();
    const QSize Size = size();
    // QRect::right() is the last pixel inside, hence the + 1: with a free area of 0 to 1919 and a
    // window 300 wide, x is 1920 - 16 - 300 = 1604.
    move(Area.right() + 1 - CornerMargin - Size.width(),
         Area.bottom() + 1 - CornerMargin - Size.height());
  }
  show();
  raise();
}

// Does not size or place the window again, so a tick does not run the corner placing.
void TFmStartNotice::SetSecondsLeft(int ASeconds) {
  LbCountdown->setText(CountdownText(ASeconds));
}

QString TFmStartNotice::CountdownText(int ASeconds) {
  return tr("视觉训练将在 %1 秒后开始").arg(ASeconds);
}

QString TFmStartNotice::PostponeText(int AMinutes) {
  return tr("推迟 %1 分钟").arg(AMinutes);
}

QString TFmStartNotice::SkipText() {
  return tr("跳过这次");
}

QString TFmStartNotice::StartNowText() {
  return tr("现在开始");
}
