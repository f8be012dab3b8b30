#include "Tallowin.h"

#include "TActivityWatcher.h"

#include <dlfcn.h>
#include <memory>
#include <mutex>

namespace {

std::mutex GLock;
std::unique_ptr<TActivityWatcher> GWatcher;

} // namespace

extern "C" __attribute__((visibility("default"))) int SetUserHook(std::uintptr_t AWindow,
                                                                  unsigned AMessage) {
  // The program's message queue is reached through this entry of its executable.
  auto Post = reinterpret_cast<TActivityWatcher::TPost>(dlsym(RTLD_DEFAULT, "MvPostMessage"));
  if (!Post) {
    return 0;
  }
  std::lock_guard Guard(GLock);
  // The old watcher is gone before the new one starts, so the two never post side by side; if
  // Start then fails, no hook remains.
  GWatcher.reset();
  auto Watcher = std::make_unique<TActivityWatcher>(Post, AWindow, AMessage);
  if (!Watcher->Start()) {
    return 0;
  }
  GWatcher = std::move(Watcher);
  return 1;
}

extern "C" __attribute__((visibility("default"))) void UserUnHook() {
  std::lock_guard Guard(GLock);
  GWatcher.reset();
}

extern "C" __attribute__((visibility("default"))) const char* UserHookSource() {
  std::lock_guard Guard(GLock);
  return GWatcher ? GWatcher->SourceName() : "";
}
