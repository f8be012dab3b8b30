#include "TRemindersPage.h"

#include "platform/Fonts.h"
#include "platform/FormStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>

namespace {

template <class TControl> TControl* Place(TControl* AControl, int ALeft, int ATop) {
  AControl->move(ALeft, ATop);
  FitToText(AControl);
  return AControl;
}

template <std::size_t N> int IndexOf(const std::array<int, N>& AChoices, int AValue) {
  const auto It = std::find(AChoices.begin(), AChoices.end(), AValue);
  return It == AChoices.end() ? 0 : int(It - AChoices.begin());
}

} // namespace

TRemindersPage::TRemindersPage(QWidget* AParent) : QWidget(AParent) {
  const QFont Song13 = SongFont(13);

  GBNotice = new QGroupBox(tr("开始前通知"), this);
  GBNotice->setFont(Song13);
  GBNotice->setGeometry(8, 16, 385, 89);
  LbNotice = Place(new QLabel(tr("提前通知"), GBNotice), 16, 28);
  CBNotice = new QComboBox(GBNotice);
  CBNotice->addItems({tr("不通知"), tr("10 秒"), tr("30 秒"), tr("60 秒")});
  CBNotice->setGeometry(120, 24, 100, CBNotice->height());
  FitToText(CBNotice, true);
  LbPostpone = Place(new QLabel(tr("推迟时间"), GBNotice), 16, 60);
  CBPostpone = new QComboBox(GBNotice);
  CBPostpone->addItems({tr("5 分钟"), tr("10 分钟"), tr("15 分钟")});
  CBPostpone->setGeometry(120, 56, 100, CBPostpone->height());
  FitToText(CBPostpone, true);

  GBQuiet = new QGroupBox(tr("勿扰"), this);
  GBQuiet->setFont(Song13);
  GBQuiet->setGeometry(8, 120, 385, 85);
  ChkBDefer = Place(new QCheckBox(tr("全屏窗口或屏幕保护程序运行时推迟"), GBQuiet), 8, 24);
  ChkBDeferCall = Place(new QCheckBox(tr("通话或共享屏幕时推迟"), GBQuiet), 8, 52);

  GBDuring = new QGroupBox(tr("训练中"), this);
  GBDuring->setFont(Song13);
  GBDuring->setGeometry(8, 220, 385, 57);
  ChkBHint = Place(new QCheckBox(tr("提示 (Esc 停止 · 空格 暂停/继续)"), GBDuring), 8, 24);

  const auto Changed = [this] {
    if (OnChanged) {
      OnChanged();
    }
  };
  connect(CBNotice, &QComboBox::activated, this, Changed);
  connect(CBPostpone, &QComboBox::activated, this, Changed);
  connect(ChkBDefer, &QCheckBox::clicked, this, Changed);
  connect(ChkBDeferCall, &QCheckBox::clicked, this, Changed);
  connect(ChkBHint, &QCheckBox::clicked, this, Changed);
  Load(TReminderOptions());
}

void TRemindersPage::Load(const TReminderOptions& AOptions) {
  CBNotice->setCurrentIndex(IndexOf(TReminderOptions::NoticeChoices, AOptions.NoticeSeconds));
  CBPostpone->setCurrentIndex(IndexOf(TReminderOptions::PostponeChoices, AOptions.PostponeMinutes));
  ChkBDefer->setChecked(AOptions.Defer);
  ChkBDeferCall->setChecked(AOptions.DeferInCall);
  ChkBHint->setChecked(AOptions.Hint);
}

TReminderOptions TRemindersPage::Options() const {
  TReminderOptions Options;
  Options.NoticeSeconds = TReminderOptions::NoticeChoices.at(std::size_t(CBNotice->currentIndex()));
  Options.PostponeMinutes =
      TReminderOptions::PostponeChoices.at(std::size_t(CBPostpone->currentIndex()));
  Options.Defer = ChkBDefer->isChecked();
  Options.DeferInCall = ChkBDeferCall->isChecked();
  Options.Hint = ChkBHint->isChecked();
  return Options;
}
