#pragma once
// The tray icon, its tip and its popup menu PpMnMain: the items, their check mark and enabled
// states, and what a click on the icon does (TrayCallback). It knows no window: its owner, the
// main window, handles the items and says whether a visualization runs and the window shows.
#include "platform/Types.h"

#include <QIcon>
#include <QList>
#include <QObject>

class QAction;
class QMenu;
class QWidget;

class TTrayMenu : public QObject {
  Q_OBJECT
public:
  class IOwner {
  public:
    virtual void ShowMainWindow1Click() = 0;
    virtual void EyesExamination1Click() = 0;
    virtual void History1Click() = 0;
    virtual void Automation1Click() = 0;
    virtual void Start1Click() = 0;
    virtual void Stop1Click() = 0;
    virtual void ShowHelp() = 0;
    virtual void About1Click() = 0;
    virtual void Exit2Click() = 0;
    virtual void RestNow1Click() = 0;
    virtual void PauseHour1Click() = 0;
    virtual void PauseTomorrow1Click() = 0;
    virtual void ResumeReminders1Click() = 0;
    virtual bool VisualizationRunning() const = 0;
    virtual bool MainWindowVisible() const = 0;
    virtual void ShowMainWindow() = 0;
    virtual void HideMainWindow() = 0;
    virtual void ToggleVisualizationPause() = 0;

  protected:
    ~IOwner() = default;
  };

  // The message the icon's mouse events come in, to the window the icon was added for.
  static constexpr unsigned CallbackMessage = WM_USER + 51; // 1075

  // The menu is made a child of AWindow, so that it has the window's look; AIcons: the items'
  // pictures, 0 options and 1 eye examination.
  TTrayMenu(IOwner& AOwner, QWidget* AWindow, const QList<QIcon>& AIcons);

  // Shows the icon of the file AIconFile (a message box when it cannot be read) for the window
  // AWindow; the icon read, null when none.
  QIcon Add(TWindowHandle AWindow, const QString& AIconFile);
  void Delete();
  // A mouse event on the icon, as the callback message's lParam carries it.
  void TrayCallback(std::intptr_t AMouseEvent);

  // The mode the settings hold: "自动" checked, 开始 and 停止 enabled in manual mode only.
  void SetMode(bool AAutomatic);
  // "自动"'s check mark alone, as the item's own click toggles it.
  bool AutomationChecked() const;
  void SetAutomationChecked(bool AChecked);
  // 恢复 is enabled while the reminders are paused.
  void SetRemindersPaused(bool APaused);
  // The tip's second line: what the schedule does next.
  void SetScheduleText(const QString& AText);

private:
  QAction* AddItem(QMenu* AMenu, const char* AName, const QString& ACaption,
                   void (IOwner::*AClick)(), const QIcon& AIcon = QIcon());
  void BuildRestMenu();

  IOwner& FOwner;
  TWindowHandle FWindow = 0;
  QMenu* PpMnMain = nullptr; // a child of the window, which deletes it
  QAction* Automation1 = nullptr;
  QAction* Start1 = nullptr;
  QAction* Stop1 = nullptr;
  QAction* ResumeReminders1 = nullptr; // "恢复", enabled while paused
};
