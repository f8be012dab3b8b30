#include "TDesktopCallState.h"

#include "TPipeWireLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>

namespace {

constexpr int RetryAfterLossMs = 1000;

// The node classes of a call: what a program captures from a microphone or a camera, and the
// video sources a shared screen or a camera offers (they run only while someone takes them).
bool CallClass(const char* AClass) {
  return AClass && (std::strcmp(AClass, "Stream/Input/Audio") == 0 ||
                    std::strcmp(AClass, "Stream/Input/Video") == 0 ||
                    std::strcmp(AClass, "Video/Source") == 0);
}

bool IsTrue(const spa_dict* AProps, const char* AKey) {
  const char* Value = AProps ? spa_dict_lookup(AProps, AKey) : nullptr;
  return Value && (std::strcmp(Value, "true") == 0 || std::strcmp(Value, "1") == 0);
}

// The socket libpipewire connects to, by the same rules: PIPEWIRE_REMOTE (a name or a path),
// else pipewire-0, in PIPEWIRE_RUNTIME_DIR, else XDG_RUNTIME_DIR.
QFileInfo DaemonSocket() {
  const QString Remote = qEnvironmentVariable("PIPEWIRE_REMOTE", QStringLiteral("pipewire-0"));
  if (QDir::isAbsolutePath(Remote)) {
    return QFileInfo(Remote);
  }
  QString Folder = qEnvironmentVariable("PIPEWIRE_RUNTIME_DIR");
  if (Folder.isEmpty()) {
    Folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  }
  return Folder.isEmpty() ? QFileInfo() : QFileInfo(QDir(Folder), Remote);
}

} // namespace

// One bound node: its class, and whether it runs as part of a call.
struct TDesktopCallState::TNode {
  TDesktopCallState* Owner = nullptr;
  pw_proxy* Proxy = nullptr;
  spa_hook Listener{};
  bool Audio = false;
  bool Running = false;
  bool PlaybackMonitor = false; // records what the computer plays, not a microphone

  bool InCall() const { return Running && !PlaybackMonitor; }
  ~TNode() {
    spa_hook_remove(&Listener);
    Owner->FPw->ProxyDestroy(Proxy);
  }
};

// The listeners of the core and the registry, kept apart from the header's view of libpipewire.
struct TDesktopCallState::TLink {
  spa_hook Core{};
  spa_hook Registry{};
  ~TLink() {
    spa_hook_remove(&Registry);
    spa_hook_remove(&Core);
  }
};

// libpipewire's callbacks, passed on to the object.
struct TCallStateEvents {
  static void NodeInfo(void* AData, const pw_node_info* AInfo) {
    auto* Node = static_cast<TDesktopCallState::TNode*>(AData);
    if (AInfo->change_mask & PW_NODE_CHANGE_MASK_STATE) {
      Node->Running = AInfo->state == PW_NODE_STATE_RUNNING;
    }
    if (Node->Audio && (AInfo->change_mask & PW_NODE_CHANGE_MASK_PROPS)) {
      Node->PlaybackMonitor = IsTrue(AInfo->props, PW_KEY_STREAM_MONITOR) ||
                              IsTrue(AInfo->props, PW_KEY_STREAM_CAPTURE_SINK);
    }
    Node->Owner->Update();
  }
  static void CoreDone(void* AData, uint32_t AId, int ASeq) {
    if (AId == PW_ID_CORE) {
      static_cast<TDesktopCallState*>(AData)->Done(ASeq);
    }
  }
  static void CoreError(void* AData, uint32_t AId, int, int ARes, const char*) {
    if (AId == PW_ID_CORE && ARes == -EPIPE) {
      static_cast<TDesktopCallState*>(AData)->ConnectionLost();
    }
  }
  static void Global(void* AData, uint32_t AId, uint32_t, const char* AType, uint32_t,
                     const spa_dict* AProps) {
    static_cast<TDesktopCallState*>(AData)->Global(AId, AType, AProps);
  }
  static void GlobalRemove(void* AData, uint32_t AId) {
    static_cast<TDesktopCallState*>(AData)->GlobalRemoved(AId);
  }
};

namespace {

const pw_node_events NodeEvents{
    .version = PW_VERSION_NODE_EVENTS,
    .info = TCallStateEvents::NodeInfo,
    .param = nullptr,
};

const pw_core_events CoreEvents{
    .version = PW_VERSION_CORE_EVENTS,
    .info = nullptr,
    .done = TCallStateEvents::CoreDone,
    .ping = nullptr,
    .error = TCallStateEvents::CoreError,
    .remove_id = nullptr,
    .bound_id = nullptr,
    .add_mem = nullptr,
    .remove_mem = nullptr,
};

const pw_registry_events RegistryEvents{
    .version = PW_VERSION_REGISTRY_EVENTS,
    .global = TCallStateEvents::Global,
    .global_remove = TCallStateEvents::GlobalRemove,
};

// libpipewire's method macros cast in C style; these are the only calls through them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
void ListenCore(pw_core* ACore, spa_hook* AHook, void* AData) {
  pw_core_add_listener(ACore, AHook, &CoreEvents, AData);
}
pw_registry* ListenRegistry(pw_core* ACore, spa_hook* AHook, void* AData) {
  pw_registry* Registry = pw_core_get_registry(ACore, PW_VERSION_REGISTRY, 0);
  if (Registry) {
    pw_registry_add_listener(Registry, AHook, &RegistryEvents, AData);
  }
  return Registry;
}
int Sync(pw_core* ACore, int ASeq) {
  return pw_core_sync(ACore, PW_ID_CORE, ASeq);
}
pw_proxy* BindNode(pw_registry* ARegistry, unsigned AId) {
  return static_cast<pw_proxy*>(
      pw_registry_bind(ARegistry, AId, PW_TYPE_INTERFACE_Node, PW_VERSION_NODE, 0));
}
#pragma GCC diagnostic pop

} // namespace

TDesktopCallState::TDesktopCallState() {
  FRetry.setSingleShot(true);
  connect(&FRetry, &QTimer::timeout, this, [this] { Connect(); });
}

TDesktopCallState::~TDesktopCallState() {
  FOnChange = nullptr;
  Stop();
}

void TDesktopCallState::SetOnChange(std::function<void()> AOnChange) {
  FOnChange = std::move(AOnChange);
  if (FOnChange) {
    Start();
  } else {
    Stop();
  }
}

void TDesktopCallState::Start() {
  if (FLoop) {
    return;
  }
  // Without the library nothing is watched: the state stays Unknown, as without a daemon.
  FPw = TPipeWireLibrary::Get();
  if (!FPw) {
    return;
  }
  FPw->Init(nullptr, nullptr);
  FLoop = FPw->LoopNew(nullptr);
  if (!FLoop) {
    return;
  }
  // Every callback runs on this thread, inside Dispatch.
  pw_loop_enter(FLoop);
  FNotifier = new QSocketNotifier(pw_loop_get_fd(FLoop), QSocketNotifier::Read, this);
  connect(FNotifier, &QSocketNotifier::activated, this, [this] { Dispatch(); });
  FContext = FPw->ContextNew(FLoop, nullptr, 0);
  FFolderWatch = new QFileSystemWatcher(this);
  connect(FFolderWatch, &QFileSystemWatcher::directoryChanged, this,
          [this] { RuntimeFolderChanged(); });
  FRetried = false;
  Connect();
}

void TDesktopCallState::Stop() {
  if (!FLoop) {
    return;
  }
  FRetry.stop();
  Disconnect();
  delete FFolderWatch;
  FFolderWatch = nullptr;
  delete FNotifier;
  FNotifier = nullptr;
  if (FContext) {
    FPw->ContextDestroy(FContext);
    FContext = nullptr;
  }
  pw_loop_leave(FLoop);
  FPw->LoopDestroy(FLoop);
  FLoop = nullptr;
}

TCallWatch TDesktopCallState::Watched() {
  if (FState == TCallState::Unknown) {
    return {};
  }
  return {QStringLiteral("PipeWire"), true, true, true};
}

void TDesktopCallState::Connect() {
  if (!FContext || FCore) {
    return;
  }
  FCore = FPw->ContextConnect(FContext, nullptr, 0);
  if (!FCore) {
    WatchRuntimeFolder(true);
    // A socket that refuses may belong to a daemon still starting (or one a socket unit
    // restarts): one more try shortly; after that only a change in the folder tries again.
    if (DaemonSocket().exists()) {
      RetrySoon();
    }
    return;
  }
  WatchRuntimeFolder(false);
  FLink = std::make_unique<TLink>();
  ListenCore(FCore, &FLink->Core, this);
  FRegistry = ListenRegistry(FCore, &FLink->Registry, this);
  // Known once the registry has listed every node and the nodes bound meanwhile have said
  // their state: two round trips.
  FSyncsLeft = 2;
  FSyncSeq = Sync(FCore, 0);
}

void TDesktopCallState::Disconnect() {
  FNodes.clear();
  FLink.reset();
  if (FRegistry) {
    FPw->ProxyDestroy(reinterpret_cast<pw_proxy*>(FRegistry));
    FRegistry = nullptr;
  }
  if (FCore) {
    FPw->CoreDisconnect(FCore);
    FCore = nullptr;
  }
  FKnown = false;
  Update();
}

void TDesktopCallState::ConnectionLost() {
  QTimer::singleShot(0, this, [this] {
    if (FCore) {
      Disconnect();
      WatchRuntimeFolder(true);
      RetrySoon();
    }
  });
}

void TDesktopCallState::RetrySoon() {
  if (!FRetried) {
    FRetried = true;
    FRetry.start(RetryAfterLossMs);
  }
}

void TDesktopCallState::WatchRuntimeFolder(bool AWatch) {
  const QFileInfo Socket = DaemonSocket();
  const QString Folder = Socket.absolutePath();
  if (!FFolderWatch || Socket.fileName().isEmpty()) {
    return;
  }
  if (!AWatch) {
    if (!FFolderWatch->directories().isEmpty()) {
      FFolderWatch->removePaths(FFolderWatch->directories());
    }
  } else if (!FFolderWatch->directories().contains(Folder)) {
    FFolderWatch->addPath(Folder);
  }
}

void TDesktopCallState::RuntimeFolderChanged() {
  // Something else changed in the folder: only a daemon's socket is worth a connection.
  if (!FCore && DaemonSocket().exists()) {
    Connect();
  }
}

void TDesktopCallState::Dispatch() {
  pw_loop_iterate(FLoop, 0);
}

void TDesktopCallState::Global(unsigned AId, const char* AType, const spa_dict* AProps) {
  if (std::strcmp(AType, PW_TYPE_INTERFACE_Node) != 0 || !AProps) {
    return;
  }
  const char* Class = spa_dict_lookup(AProps, PW_KEY_MEDIA_CLASS);
  if (!CallClass(Class)) {
    return;
  }
  pw_proxy* Proxy = BindNode(FRegistry, AId);
  if (!Proxy) {
    return;
  }
  auto Node = std::make_unique<TNode>();
  Node->Owner = this;
  Node->Proxy = Proxy;
  Node->Audio = std::strcmp(Class, "Stream/Input/Audio") == 0;
  FPw->ProxyAddObjectListener(Proxy, &Node->Listener, &NodeEvents, Node.get());
  FNodes[AId] = std::move(Node);
}

void TDesktopCallState::GlobalRemoved(unsigned AId) {
  if (FNodes.erase(AId) != 0) {
    Update();
  }
}

void TDesktopCallState::Done(int ASeq) {
  if (ASeq != FSyncSeq || FSyncsLeft == 0) {
    return;
  }
  if (--FSyncsLeft > 0) {
    FSyncSeq = Sync(FCore, FSyncSeq);
    return;
  }
  FKnown = true;
  FRetried = false; // this connection worked: a later loss may retry early again
  Update();
}

void TDesktopCallState::Update() {
  TCallState State = TCallState::Unknown;
  if (FKnown) {
    State = TCallState::None;
    for (const auto& [Id, Node] : FNodes) {
      if (Node->InCall()) {
        State = TCallState::InCall;
        break;
      }
    }
  }
  if (State == FState) {
    return;
  }
  FState = State;
  // Told from the event loop: a listener may call back into this service.
  QTimer::singleShot(0, this, [this] {
    if (FOnChange) {
      FOnChange();
    }
  });
}
