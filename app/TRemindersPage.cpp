/*
 * Shows the reminder and eye break options as controls and turns them back into option structs on
 * request. The two sets are loaded and read separately, but changes to either are reported through
 * the one OnChanged. Lists are matched to their values by position, so the item texts and the
 * choice arrays have to agree. Values set in code must not count as the user's changes, which the
 * choice of signals ensures for lists and boxes and a flag for the number fields.
 */
#include "TRemindersPage.h"

#include "platform/Fonts.h"
#include "platform/FormStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <algorithm>

namespace {

template <class TControl> TControl* Place(TControl* AControl, int ALeft, int ATop) {
  AControl->move(ALeft, ATop);
  FitToText(AControl);
  return AControl;
}

// A value that is not among the choices selects the first one, so the lists always have a
// selection for Options() to read.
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
  // One text for each entry of NoticeChoices, in the same order: the third, 30 seconds, stands for
  // the value at index 2. A new choice needs a change in both places.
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

  GBEyeBreaks = new QGroupBox(tr("护眼休息"), this);
  GBEyeBreaks->setFont(Song13);
  GBEyeBreaks->setGeometry(8, 292, 385, 89);
  ChkBEyeBreaks = Place(new QCheckBox(tr("定时看远处并眨眼"), GBEyeBreaks), 8, 24);
  LbEyeBreakInterval = Place(new QLabel(tr("每隔"), GBEyeBreaks), 16, 60);
  SpEyeBreakInterval = new QSpinBox(GBEyeBreaks);
  // The range also limits values set in code: a loaded interval above MaxMinutes shows as
  // MaxMinutes, and EyeBreakOptions() then returns that.
  SpEyeBreakInterval->setRange(TEyeBreakOptions::MinMinutes, TEyeBreakOptions::MaxMinutes);
  SpEyeBreakInterval->setSuffix(tr(" 分钟"));
  SpEyeBreakInterval->setGeometry(80, 56, 100, SpEyeBreakInterval->height());
  FitToText(SpEyeBreakInterval, true);
  LbEyeBreakSeconds = Place(new QLabel(tr("每次"), GBEyeBreaks), 200, 60);
  SpEyeBreakSeconds = new QSpinBox(GBEyeBreaks);
  SpEyeBreakSeconds->setRange(TEyeBreakOptions::MinSeconds, TEyeBreakOptions::MaxSeconds);
  SpEyeBreakSeconds->setSuffix(tr(" 秒"));
  SpEyeBreakSeconds->setGeometry(264, 56, 100, SpEyeBreakSeconds->height());
  FitToText(SpEyeBreakSeconds, true);
  LbEyeBreakInterval->setBuddy(SpEyeBreakInterval);
  LbEyeBreakSeconds->setBuddy(SpEyeBreakSeconds);
  ChkBEyeBreaks->setAccessibleDescription(tr("不时在每个显示器上提示看远处并跟着画出的眼睛眨眼"));
  SpEyeBreakInterval->setAccessibleDescription(tr("上次护眼休息结束后多少分钟再休息"));
  SpEyeBreakSeconds->setAccessibleDescription(tr("每次护眼休息显示多少秒"));

  // Captures the page, not the handler, so OnChanged may be set after the constructor has run.
  const auto Changed = [this] {
    if (OnChanged) {
      OnChanged();
    }
  };
  // The activated signal follows a choice by the user, even of the item already selected, and not
  // setCurrentIndex. Load therefore needs no guard.
  connect(CBNotice, &QComboBox::activated, this, Changed);
  connect(CBPostpone, &QComboBox::activated, this, Changed);
  connect(ChkBDefer, &QCheckBox::clicked, this, Changed);
  connect(ChkBDeferCall, &QCheckBox::clicked, this, Changed);
  connect(ChkBHint, &QCheckBox::clicked, this, Changed);
  connect(ChkBEyeBreaks, &QCheckBox::clicked, this, [this, Changed] {
    // The clicked signal reports only the user's clicks; when the box is set in code,
    // LoadEyeBreaks does this update itself.
    UpdateEyeBreakControls();
    Changed();
  });
  // Typed or stepped: every value the user makes counts as a change.
  connect(SpEyeBreakInterval, &QSpinBox::valueChanged, this, [this, Changed] {
    // Unlike clicked and activated, valueChanged is also emitted by setValue, so loading has to be
    // told apart from typing.
    if (!FLoading) {
      Changed();
    }
  });
  connect(SpEyeBreakSeconds, &QSpinBox::valueChanged, this, [this, Changed] {
    if (!FLoading) {
      Changed();
    }
  });
  // Gives the lists and fields a definite state before anyone reads the page.
  Load(TReminderOptions());
  LoadEyeBreaks(TEyeBreakOptions());
}

void TRemindersPage::LoadEyeBreaks(const TEyeBreakOptions& AOptions) {
  // Covers both setValue calls, whose signals arrive before they return. It must be cleared again
  // afterwards, or the user's later edits of the numbers would go unreported.
  FLoading = true;
  ChkBEyeBreaks->setChecked(AOptions.Enabled);
  SpEyeBreakInterval->setValue(AOptions.IntervalMinutes);
  SpEyeBreakSeconds->setValue(AOptions.Seconds);
  FLoading = false;
  UpdateEyeBreakControls();
}

TEyeBreakOptions TRemindersPage::EyeBreakOptions() const {
  TEyeBreakOptions Options;
  Options.Enabled = ChkBEyeBreaks->isChecked();
  Options.IntervalMinutes = SpEyeBreakInterval->value();
  Options.Seconds = SpEyeBreakSeconds->value();
  return Options;
}

// The labels are switched with their fields. Disabled fields keep their numbers, so
// EyeBreakOptions() returns them even while the breaks are off.
void TRemindersPage::UpdateEyeBreakControls() {
  for (QWidget* Control : std::initializer_list<QWidget*>{LbEyeBreakInterval, SpEyeBreakInterval,
                                                          LbEyeBreakSeconds, SpEyeBreakSeconds}) {
    Control->setEnabled(ChkBEyeBreaks->isChecked());
  }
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
  // The position becomes the value again: index 1 gives 10 seconds. An index of -1 would turn into
  // a huge unsigned number and make at() throw, so the list must not be left without a selection.
  Options.NoticeSeconds = TReminderOptions::NoticeChoices.at(std::size_t(CBNotice->currentIndex()));
  Options.PostponeMinutes =
      TReminderOptions::PostponeChoices.at(std::size_t(CBPostpone->currentIndex()));
  Options.Defer = ChkBDefer->isChecked();
  Options.DeferInCall = ChkBDeferCall->isChecked();
  Options.Hint = ChkBHint->isChecked();
  return Options;
}
