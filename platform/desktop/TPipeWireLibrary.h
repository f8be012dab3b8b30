#pragma once
// libpipewire, loaded when the call state first watches: the executable does not link it, so a
// program that never asks whether the user is in a call maps none of it. The functions are the
// library's own, typed by its own headers; its inline helpers and method macros need no symbol.
#include <pipewire/pipewire.h>

struct TPipeWireLibrary {
  decltype(&::pw_init) Init = nullptr;
  decltype(&::pw_loop_new) LoopNew = nullptr;
  decltype(&::pw_loop_destroy) LoopDestroy = nullptr;
  decltype(&::pw_context_new) ContextNew = nullptr;
  decltype(&::pw_context_destroy) ContextDestroy = nullptr;
  decltype(&::pw_context_connect) ContextConnect = nullptr;
  decltype(&::pw_core_disconnect) CoreDisconnect = nullptr;
  decltype(&::pw_proxy_add_object_listener) ProxyAddObjectListener = nullptr;
  decltype(&::pw_proxy_destroy) ProxyDestroy = nullptr;

  // The library, loaded and resolved at the first call and kept for the rest of the run; null
  // when it cannot be loaded, after the loader's reason was written to stderr once (the same
  // words as the dynamic loader's at start would be).
  static const TPipeWireLibrary* Get();
};
