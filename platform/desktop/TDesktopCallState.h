#pragma once
// "In a call" over PipeWire's registry: the nodes of capture streams (microphone, camera) and
// of video sources (a shared screen, a camera) are bound for their info events, and a call is
// on while one of them runs. PipeWire's loop runs on the UI thread, woken by its descriptor
// through a socket notifier: nothing is polled. It connects when a listener is set and leaves
// when it is removed. Without a PipeWire daemon the state is Unknown; the runtime folder is
// watched while none is connected, so that a daemon started later (or restarted) is found.
// libpipewire itself is loaded at the first listener (TPipeWireLibrary); where it cannot be
// loaded, the state stays Unknown.
#include "../ICallState.h"

#include <QObject>
#include <QTimer>
#include <map>
#include <memory>

class QFileSystemWatcher;
class QSocketNotifier;
struct pw_context;
struct pw_core;
struct pw_loop;
struct pw_registry;
struct TPipeWireLibrary;

class TDesktopCallState : public QObject, public ICallState {
public:
  TDesktopCallState();
  ~TDesktopCallState() override;
  TDesktopCallState(const TDesktopCallState&) = delete;
  TDesktopCallState& operator=(const TDesktopCallState&) = delete;

  TCallState State() override { return FState; }
  TCallWatch Watched() override;
  void SetOnChange(std::function<void()> AOnChange) override;

private:
  friend struct TCallStateEvents; // libpipewire's callbacks
  struct TNode;
  struct TLink;

  void Start();
  void Stop();
  void Connect();
  void Disconnect();
  // The daemon went away: drop the connection from the event loop (not inside PipeWire's
  // dispatch), then try once more shortly, for a daemon a socket unit restarts in place.
  void ConnectionLost();
  // One early try after a failure, until a connection has worked again.
  void RetrySoon();
  void WatchRuntimeFolder(bool AWatch);
  void RuntimeFolderChanged();
  void Dispatch();
  void Update();

  void Global(unsigned AId, const char* AType, const struct spa_dict* AProps);
  void GlobalRemoved(unsigned AId);
  void Done(int ASeq);

  const TPipeWireLibrary* FPw = nullptr; // loaded at the first Start
  pw_loop* FLoop = nullptr;
  pw_context* FContext = nullptr;
  pw_core* FCore = nullptr;
  pw_registry* FRegistry = nullptr;
  std::unique_ptr<TLink> FLink;
  std::map<unsigned, std::unique_ptr<TNode>> FNodes;
  QSocketNotifier* FNotifier = nullptr;
  QFileSystemWatcher* FFolderWatch = nullptr;
  int FSyncSeq = -1;
  int FSyncsLeft = 0; // the registry's first answers, then the bound nodes' first info
  bool FKnown = false;
  bool FRetried = false;
  TCallState FState = TCallState::Unknown;
  std::function<void()> FOnChange;
  QTimer FRetry;
};
