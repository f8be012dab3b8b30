#pragma once
// Tells when a tray host comes up: an XEmbed tray (Qt's X11 plugin follows the owner of the tray
// selection) or a StatusNotifierItem host (the watcher's name on the session bus and its signal
// that a host registered). Everything arrives as an event; nothing is polled.
#include <QObject>
#include <functional>

class TTrayHostWatch : public QObject {
  Q_OBJECT
public:
  // AOnHost runs on the UI thread each time a host is seen, possibly more than once per host.
  explicit TTrayHostWatch(std::function<void()> AOnHost) : FOnHost(std::move(AOnHost)) {}

  // Starts watching (once) and asks the session bus now whether a host is registered.
  void Start();
  // Whether an XEmbed tray owns the tray selection of the primary screen.
  static bool XEmbedTrayPresent();

private slots:
  void XEmbedTrayChanged();
  void AskStatusNotifierHost();

private:
  void Ask();

  static constexpr int MaxRetries = 6;
  std::function<void()> FOnHost;
  int FRetries = 0;
  bool FStarted = false;
};
