#include "TTrayMenu.h"

#include "platform/Platform.h"

#include <QAction>
#include <QImageReader>
#include <QMenu>
#include <functional>

namespace {

// An icon file gives one picture per size it holds; false when it holds none. Only the icon
// reader looks at the file: it tells an icon by its header, and trying the other readers would
// load each of their plugins for a file that must be an icon anyway.
bool LoadIconFile(const QString& AFileName, QIcon& AIcon) {
  QImageReader Reader(AFileName, "ico");
  Reader.setAutoDetectImageFormat(false);
  if (!Reader.canRead()) {
    return false;
  }
  QIcon Icon;
  const int Count = std::max(1, Reader.imageCount());
  for (int Index = 0; Index < Count; ++Index) {
    if (Index > 0 && !Reader.jumpToImage(Index)) {
      break;
    }
    const QImage Image = Reader.read();
    if (!Image.isNull()) {
      Icon.addPixmap(QPixmap::fromImage(Image));
    }
  }
  if (Icon.isNull()) {
    return false;
  }
  AIcon = Icon;
  return true;
}

} // namespace

TTrayMenu::TTrayMenu(IOwner& AOwner, QWidget* AWindow, const QList<QIcon>& AIcons)
    : FOwner(AOwner) {
  PpMnMain = new QMenu(AWindow);
  PpMnMain->setObjectName(QStringLiteral("PpMnMain"));
  AddItem(PpMnMain, "ShowMainWindow1", tr("选项"), &IOwner::ShowMainWindow1Click, AIcons.value(0));
  AddItem(PpMnMain, "EyesExamination1", tr("视力测试"), &IOwner::EyesExamination1Click,
          AIcons.value(1));
  AddItem(PpMnMain, "History1", tr("视力记录"), &IOwner::History1Click);
  PpMnMain->addSeparator(); // N2
  QMenu* Visualisation1 = PpMnMain->addMenu(tr("视觉训练"));
  Visualisation1->setObjectName(QStringLiteral("Visualisation1"));
  Automation1 = Visualisation1->addAction(tr("自动"));
  Automation1->setObjectName(QStringLiteral("Automation1"));
  Automation1->setCheckable(true);
  // The check mark follows the stored mode only: Automation1Click toggles it itself.
  Automation1->setChecked(true);
  connect(Automation1, &QAction::triggered, this, [this] {
    Automation1->setChecked(!Automation1->isChecked());
    FOwner.Automation1Click();
  });
  Visualisation1->addSeparator(); // e1
  Start1 = AddItem(Visualisation1, "Start1", tr("开始"), &IOwner::Start1Click);
  Stop1 = AddItem(Visualisation1, "Stop1", tr("停止"), &IOwner::Stop1Click);
  PpMnMain->addSeparator(); // N1
  AddItem(PpMnMain, "Help1", tr("帮助"), &IOwner::ShowHelp);
  AddItem(PpMnMain, "About1", tr("关于"), &IOwner::About1Click);
  PpMnMain->addSeparator(); // Exit1
  AddItem(PpMnMain, "Exit2", tr("离开"), &IOwner::Exit2Click);
  BuildRestMenu();
}

void TTrayMenu::BuildRestMenu() {
  PpMnMain->addSeparator(); // N3
  AddItem(PpMnMain, "RestNow1", tr("现在休息"), &IOwner::RestNow1Click);
  QMenu* PauseReminders1 = PpMnMain->addMenu(tr("暂停提醒"));
  PauseReminders1->setObjectName(QStringLiteral("PauseReminders1"));
  AddItem(PauseReminders1, "PauseHour1", tr("1 小时"), &IOwner::PauseHour1Click);
  AddItem(PauseReminders1, "PauseTomorrow1", tr("直到明天"), &IOwner::PauseTomorrow1Click);
  PauseReminders1->addSeparator();
  ResumeReminders1 =
      AddItem(PauseReminders1, "ResumeReminders1", tr("恢复"), &IOwner::ResumeReminders1Click);
  ResumeReminders1->setEnabled(false);
}

QAction* TTrayMenu::AddItem(QMenu* AMenu, const char* AName, const QString& ACaption,
                            void (IOwner::*AClick)(), const QIcon& AIcon) {
  QAction* Item = AMenu->addAction(AIcon, ACaption);
  Item->setObjectName(QLatin1String(AName));
  // The owner and its handler go in as plain values: GCC's sanitizer build takes a member
  // pointer captured beside `this` for possibly uninitialised.
  IOwner* Owner = &FOwner;
  connect(Item, &QAction::triggered, this, [Owner, AClick] { std::invoke(AClick, Owner); });
  return Item;
}

QIcon TTrayMenu::Add(TWindowHandle AWindow, const QString& AIconFile) {
  FWindow = AWindow;
  QIcon Icon;
  if (!LoadIconFile(AIconFile, Icon)) {
    Platform().Dialogs->ShowMessage(tr("Cannot open file: ") + AIconFile);
  }
  Platform().Tray->SetMenu(PpMnMain);
  Platform().Tray->Add(AWindow, CallbackMessage, Icon, QStringLiteral("Mirovale"));
  return Icon;
}

void TTrayMenu::Delete() {
  Platform().Tray->Delete();
}

void TTrayMenu::TrayCallback(std::intptr_t AMouseEvent) {
  if (AMouseEvent == WM_LBUTTONDBLCLK) {
    if (!FOwner.VisualizationRunning()) {
      if (FOwner.MainWindowVisible()) {
        FOwner.HideMainWindow();
      } else {
        FOwner.ShowMainWindow();
      }
      Platform().Desktop->SetForegroundWindow(FWindow);
    }
    // During a visualization the double click pauses it and the next one resumes it.
    FOwner.ToggleVisualizationPause();
  } else if (AMouseEvent == NIN_SELECT) {
    // A host that sends a click for each click (a double click is two of them) shows the window
    // on one, as the panels of such hosts do for every program; a second click leaves it shown.
    if (!FOwner.VisualizationRunning()) {
      FOwner.ShowMainWindow();
      Platform().Desktop->SetForegroundWindow(FWindow);
    }
    FOwner.ToggleVisualizationPause();
  } else if (AMouseEvent == WM_RBUTTONDOWN) {
    Platform().Desktop->SetForegroundWindow(FWindow);
    TPoint Cursor;
    Platform().Desktop->GetCursorPos(Cursor);
    Platform().Dialogs->PopupMenu(PpMnMain, Cursor);
    Platform().Messages->PostMessage(FWindow, WM_NULL, 0, 0);
  }
}

void TTrayMenu::SetMode(bool AAutomatic) {
  Automation1->setChecked(AAutomatic);
  Start1->setEnabled(!AAutomatic);
  Stop1->setEnabled(!AAutomatic);
}

bool TTrayMenu::AutomationChecked() const {
  return Automation1->isChecked();
}

void TTrayMenu::SetAutomationChecked(bool AChecked) {
  Automation1->setChecked(AChecked);
}

void TTrayMenu::SetRemindersPaused(bool APaused) {
  ResumeReminders1->setEnabled(APaused);
}

void TTrayMenu::SetScheduleText(const QString& AText) {
  Platform().Tray->SetTip(QStringLiteral("Mirovale\n") + AText);
}
