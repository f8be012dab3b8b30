#pragma once
// Messages: registered message numbers, a thread-safe post queue, window procedures
// of our own windows, and one application-wide filter that sees every queued message (and every
// key-down of our windows as WM_KEYDOWN with a virtual-key code, with the window it was pressed
// in: a popup or dialog of one of our windows counts as that window) before it is dispatched.
// Keys in a popup menu or the colour dialog are not seen: those run the system's own modal loop.
#include "Types.h"

#include <QString>
#include <functional>

class QWidget;

using TWindowProc = std::function<void(const TMessage& AMsg)>;
// Sees each queued message first; AHandled starts false and the program leaves it so.
using TMessageFilter = std::function<void(TMessage& AMsg, bool& AHandled)>;

class IMessages {
public:
  virtual ~IMessages() = default;
  // The same name (without regard to case) always gives the same number, 0xC000..0xFFFF,
  // in every process of the program.
  virtual unsigned RegisterWindowMessage(const QString& AName) = 0;
  // Makes AWidget reachable by PostMessage/SendMessage; AProc receives what is not filtered away.
  virtual TWindowHandle RegisterWindow(QWidget* AWidget, TWindowProc AProc) = 0;
  virtual void UnregisterWindow(TWindowHandle AWindow) = 0;
  // Queues a message; safe from any thread. AWindow 0 addresses the application (filter only).
  virtual bool PostMessage(TWindowHandle AWindow, unsigned AMsg, std::uintptr_t AWParam,
                           std::intptr_t ALParam) = 0;
  // Calls the window procedure of one of our windows at once; does not pass the filter.
  virtual void SendMessage(TWindowHandle AWindow, unsigned AMsg, std::uintptr_t AWParam,
                           std::intptr_t ALParam) = 0;
  virtual void SetMessageFilter(TMessageFilter AFilter) = 0;
};
