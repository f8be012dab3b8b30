// What assistive tools say about the main window's buttons and the reminders page; the Options
// page describes its own controls.
#include "TForm1.h"

#include "TOptionsPage.h"
#include "TRemindersPage.h"
#include "eyetest/TEyeTestPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

void TForm1::DescribePages() {
  TbShOptions->setAccessibleName(PgCtrlMain->tabText(0));
  TbShEyesExamination->setAccessibleName(PgCtrlMain->tabText(1));
  TbShReminders->setAccessibleName(PgCtrlMain->tabText(2));
  // A list is named by its label.
  TbShReminders->LbNotice->setBuddy(TbShReminders->CBNotice);
  TbShReminders->LbPostpone->setBuddy(TbShReminders->CBPostpone);

  TbShReminders->CBNotice->setAccessibleDescription(tr("视觉训练开始前多久通知"));
  TbShReminders->CBPostpone->setAccessibleDescription(tr("在通知中推迟时推迟多久"));
  TbShReminders->ChkBDefer->setAccessibleDescription(tr("全屏工作或屏幕保护程序运行时晚些开始"));
  TbShReminders->ChkBDeferCall->setAccessibleDescription(
      tr("其他程序使用麦克风或摄像头或共享屏幕时晚些开始"));
  TbShReminders->ChkBHint->setAccessibleDescription(tr("训练开始时在屏幕底部显示按键提示"));
}

void TForm1::DescribeControls() {
  BtOk->setAccessibleDescription(tr("保存设置并隐藏窗口"));
  BtApply->setAccessibleDescription(tr("保存设置"));
  BtCancel->setAccessibleDescription(tr("不保存, 隐藏窗口"));
  BtHelp->setAccessibleDescription(tr("打开帮助页面"));
  BtAbout->setAccessibleDescription(tr("显示版本等信息"));
  BtQuit->setAccessibleDescription(tr("退出程序"));
}
