#pragma once
// Messages on Qt's event loop. A posted message is a custom QEvent to one receiver object, so
// PostMessage works from any thread; an event filter on qApp hands each posted message and each
// key press of our windows to the application's message filter before anything handles it.
#include "../IMessages.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>
#include <mutex>
#include <set>

class TDesktopMessages : public QObject, public IMessages {
public:
  TDesktopMessages();
  ~TDesktopMessages() override;

  unsigned RegisterWindowMessage(const QString& AName) override;
  TWindowHandle RegisterWindow(QWidget* AWidget, TWindowProc AProc) override;
  void UnregisterWindow(TWindowHandle AWindow) override;
  bool PostMessage(TWindowHandle AWindow, unsigned AMsg, std::uintptr_t AWParam,
                   std::intptr_t ALParam) override;
  void SendMessage(TWindowHandle AWindow, unsigned AMsg, std::uintptr_t AWParam,
                   std::intptr_t ALParam) override;
  void SetMessageFilter(TMessageFilter AFilter) override { FFilter = std::move(AFilter); }

  // Our widget behind AWindow, or null (also for other applications' windows).
  QWidget* WidgetOf(TWindowHandle AWindow) const;
  bool IsOurWindow(TWindowHandle AWindow) const;
  // Windows virtual-key code of a Qt key, 0 when there is none.
  static unsigned VirtualKeyOf(int AQtKey, Qt::KeyboardModifiers AModifiers);
  // The message service of the running program, for the hook library's entry (any thread).
  static TDesktopMessages* Instance();

protected:
  bool event(QEvent* AEvent) override;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
  void Deliver(TMessage AMsg);
  TWindowHandle HandleOfWindow(const QObject* AWindow) const;

  QHash<QString, unsigned> FNames;
  std::set<unsigned> FTaken;
  struct TWindow {
    QPointer<QWidget> Widget;
    TWindowProc Proc;
  };
  std::map<TWindowHandle, TWindow> FWindows;
  mutable std::mutex FLock; // guards FWindows against PostMessage from other threads
  TMessageFilter FFilter;
};
