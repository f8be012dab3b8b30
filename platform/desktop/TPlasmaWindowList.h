#pragma once
// The windows KDE Plasma's compositor lists to a client (org_kde_plasma_window_management):
// native Wayland and X windows alike, each with its state flags, so that a full-screen window in
// front is seen whatever it is drawn with. KWin lists them only to a program its desktop entry
// allows (X-KDE-Wayland-Interfaces); other compositors do not offer the list at all. The
// connection is read on the UI thread through a socket notifier: events come only when a window
// changes, nothing is polled.
#include <QObject>
#include <map>
#include <memory>

class QSocketNotifier;
struct wl_callback;
struct wl_display;
struct wl_registry;
struct org_kde_plasma_window;
struct org_kde_plasma_window_management;

class TPlasmaWindowList : public QObject {
public:
  // Connects to the session's Wayland display (WAYLAND_DISPLAY); nullptr without one.
  static std::unique_ptr<TPlasmaWindowList> Connect();
  ~TPlasmaWindowList() override;
  TPlasmaWindowList(const TPlasmaWindowList&) = delete;
  TPlasmaWindowList& operator=(const TPlasmaWindowList&) = delete;

  // The compositor lists its windows to us and has told each one's state; until then (and
  // after it went away) nothing is known from here.
  bool Listed() const { return FListed && FDisplay; }
  // The active window is full screen (and not minimised).
  bool ActiveFullScreen() const;

private:
  friend struct TPlasmaListeners; // the protocol's callbacks
  struct TWindow {
    org_kde_plasma_window* Proxy = nullptr;
    unsigned State = 0;
  };

  explicit TPlasmaWindowList(wl_display* ADisplay);
  void Dispatch();
  void Disconnect();
  void Sync();
  void AddWindow(unsigned AId);
  void RemoveWindow(org_kde_plasma_window* AProxy);

  wl_display* FDisplay = nullptr;
  wl_registry* FRegistry = nullptr;
  org_kde_plasma_window_management* FManagement = nullptr;
  wl_callback* FSync = nullptr;
  QSocketNotifier* FNotifier = nullptr;
  std::map<org_kde_plasma_window*, TWindow> FWindows;
  // Round trips still to come before the first list is whole: the registry's globals, the
  // windows the list names, then each one's state.
  int FSyncsLeft = 3;
  bool FListed = false;
  bool FNothingListed = false;
};
