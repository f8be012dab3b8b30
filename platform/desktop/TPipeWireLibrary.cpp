/*
 * Opens the PipeWire library at run time and fills a table of its functions, which is handed out
 * only if every one of them was found. The first Get() does the work and later calls share its
 * result.
 */
#include "TPipeWireLibrary.h"

#include <cstdio>
#include <dlfcn.h>
#include <optional>

namespace {

// The soname of the 0.3 API the headers describe.
constexpr const char* LibraryName = "libpipewire-0.3.so.0";

template <typename TFunction>
bool Resolve(void* ALibrary, const char* AName, TFunction& AFunction) {
  AFunction = reinterpret_cast<TFunction>(dlsym(ALibrary, AName));
  return AFunction != nullptr;
}

std::optional<TPipeWireLibrary> Load() {
  TPipeWireLibrary Lib;
  void* Handle = dlopen(LibraryName, RTLD_LAZY | RTLD_LOCAL);
  // The chain stops at the first failure, so dlerror() below describes that one. It is read before
  // dlclose(), which could replace the message.
  if (Handle && Resolve(Handle, "pw_init", Lib.Init) &&
      Resolve(Handle, "pw_loop_new", Lib.LoopNew) &&
      Resolve(Handle, "pw_loop_destroy", Lib.LoopDestroy) &&
      Resolve(Handle, "pw_context_new", Lib.ContextNew) &&
      Resolve(Handle, "pw_context_destroy", Lib.ContextDestroy) &&
      Resolve(Handle, "pw_context_connect", Lib.ContextConnect) &&
      Resolve(Handle, "pw_core_disconnect", Lib.CoreDisconnect) &&
      Resolve(Handle, "pw_proxy_add_object_listener", Lib.ProxyAddObjectListener) &&
      Resolve(Handle, "pw_proxy_destroy", Lib.ProxyDestroy)) {
    return Lib;
  }
  const char* Reason = dlerror();
  std::fprintf(stderr, "%s\n", Reason ? Reason : LibraryName);
  if (Handle) {
    dlclose(Handle);
  }
  return std::nullopt;
}

} // namespace

// A failed load is remembered too: later calls return null without trying again.
const TPipeWireLibrary* TPipeWireLibrary::Get() {
  // Loaded once and never unloaded: libpipewire keeps global state from pw_init on.
  static const std::optional<TPipeWireLibrary> Lib = Load();
  return Lib ? &*Lib : nullptr;
}
