// What assistive tools say about the main window's controls, and where Tab stops in its radio
// groups.
#include "TForm1.h"

#include "ColorText.h"
#include "TRadioGroup.h"
#include "TRemindersPage.h"
#include "eyetest/TEyeTestPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>

namespace {

// Tab enters a group of radio buttons at its checked one, where the arrow keys then choose; by
// itself Qt moves the Tab stop only when a button gets the focus, not when a button is checked.
void TabToTheCheckedOne(const QList<QRadioButton*>& AGroup) {
  const auto Follow = [AGroup] {
    const bool AnyChecked =
        std::any_of(AGroup.begin(), AGroup.end(), [](QRadioButton* B) { return B->isChecked(); });
    for (QRadioButton* Button : AGroup) {
      const bool Stop = !AnyChecked || Button->isChecked() || Button->hasFocus();
      Button->setFocusPolicy(Stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
  };
  for (QRadioButton* Button : AGroup) {
    QObject::connect(Button, &QRadioButton::toggled, Button, Follow);
  }
  Follow();
}

} // namespace

void TForm1::DescribeControls() {
  TbShOptions->setAccessibleName(PgCtrlMain->tabText(0));
  TbShEyesExamination->setAccessibleName(PgCtrlMain->tabText(1));
  TbShReminders->setAccessibleName(PgCtrlMain->tabText(2));
  // A list is named by its label.
  Label6->setBuddy(CBStartInterval);
  TbShReminders->LbNotice->setBuddy(TbShReminders->CBNotice);
  TbShReminders->LbPostpone->setBuddy(TbShReminders->CBPostpone);

  ChkBWindowsStartUp->setAccessibleDescription(tr("登录时启动本程序"));
  ChkBallUser->setAccessibleDescription(tr("为这台电脑的全部用户随系统启动"));
  RBAutomation->setAccessibleDescription(tr("每隔所选的时间启动视觉训练"));
  RBManual->setAccessibleDescription(tr("只用按钮或菜单启动视觉训练"));
  CBStartInterval->setAccessibleDescription(tr("两次视觉训练之间的分钟数"));
  RGPriority->Item(0)->setAccessibleDescription(tr("时间一到就启动"));
  RGPriority->Item(1)->setAccessibleDescription(tr("等到用户不操作时再启动"));
  BtStartVisualization->setAccessibleDescription(tr("现在开始一次视觉训练"));
  BtStopVisualization->setAccessibleDescription(tr("停止正在进行的视觉训练"));
  ChkBDefaultColor->setAccessibleDescription(tr("使用训练脚本自己的颜色"));
  PlColor1->setAccessibleDescription(tr("第一颜色的色样"));
  PlColor2->setAccessibleDescription(tr("第二颜色的色样"));
  TbShReminders->CBNotice->setAccessibleDescription(tr("视觉训练开始前多久通知"));
  TbShReminders->CBPostpone->setAccessibleDescription(tr("在通知中推迟时推迟多久"));
  TbShReminders->ChkBDefer->setAccessibleDescription(tr("全屏工作或屏幕保护程序运行时晚些开始"));
  TbShReminders->ChkBDeferCall->setAccessibleDescription(
      tr("其他程序使用麦克风或摄像头或共享屏幕时晚些开始"));
  TbShReminders->ChkBHint->setAccessibleDescription(tr("训练开始时在屏幕底部显示按键提示"));
  BtOk->setAccessibleDescription(tr("保存设置并隐藏窗口"));
  BtApply->setAccessibleDescription(tr("保存设置"));
  BtCancel->setAccessibleDescription(tr("不保存, 隐藏窗口"));
  BtHelp->setAccessibleDescription(tr("打开帮助页面"));
  BtAbout->setAccessibleDescription(tr("显示版本等信息"));
  BtQuit->setAccessibleDescription(tr("退出程序"));

  TabToTheCheckedOne({RBAutomation, RBManual});
  TabToTheCheckedOne({RGPriority->Item(0), RGPriority->Item(1)});
}

void TForm1::DescribeColors() {
  // The swatch says its colour, and so does its button, which is what the keyboard reaches.
  const QString First = ColorText(FColor1);
  const QString Second = ColorText(FColor2);
  PlColor1->setAccessibleName(First);
  PlColor2->setAccessibleName(Second);
  BtColor1->setAccessibleDescription(First);
  BtColor2->setAccessibleDescription(Second);
}
