// The activity hook library for Windows. Low-level keyboard and mouse hooks on a thread of their
// own see the input of every application of the desktop; about once a second while the user works,
// the registered message is posted to the program's window with PostMessageW.
#include "../Tallowin.h"

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

constexpr ULONGLONG ReportIntervalMs = 1000;

std::mutex GLock; // serialises SetUserHook and UserUnHook
std::thread GThread;
std::atomic<DWORD> GThreadId{0};
std::atomic<HWND> GWindow{nullptr};
std::atomic<UINT> GMessage{0};
// Only the hook thread touches it.
ULONGLONG GLastReport = 0;
bool GReported = false;

void Seen() {
  const ULONGLONG Now = GetTickCount64();
  if (!GReported || Now - GLastReport >= ReportIntervalMs) {
    GReported = true;
    GLastReport = Now;
    PostMessageW(GWindow.load(), GMessage.load(), 0, 0);
  }
}

LRESULT CALLBACK KeyboardProc(int ACode, WPARAM AWParam, LPARAM ALParam) {
  if (ACode == HC_ACTION) {
    Seen();
  }
  return CallNextHookEx(nullptr, ACode, AWParam, ALParam);
}

LRESULT CALLBACK MouseProc(int ACode, WPARAM AWParam, LPARAM ALParam) {
  if (ACode == HC_ACTION) {
    Seen();
  }
  return CallNextHookEx(nullptr, ACode, AWParam, ALParam);
}

// The hooks are called on the thread that set them, from its message loop.
void HookThread(std::promise<bool>* AStarted) {
  MSG Msg;
  // Makes the thread's message queue before the starter may post WM_QUIT to it.
  PeekMessageW(&Msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
  GThreadId = GetCurrentThreadId();
  HINSTANCE Module = GetModuleHandleW(nullptr);
  HHOOK Keyboard = SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardProc, Module, 0);
  HHOOK Mouse = SetWindowsHookExW(WH_MOUSE_LL, MouseProc, Module, 0);
  const bool Started = Keyboard || Mouse;
  AStarted->set_value(Started);
  if (Started) {
    while (GetMessageW(&Msg, nullptr, 0, 0) > 0) {
      DispatchMessageW(&Msg);
    }
  }
  if (Keyboard) {
    UnhookWindowsHookEx(Keyboard);
  }
  if (Mouse) {
    UnhookWindowsHookEx(Mouse);
  }
}

void Stop() {
  if (GThread.joinable()) {
    PostThreadMessageW(GThreadId, WM_QUIT, 0, 0);
    GThread.join();
  }
  GThreadId = 0;
}

} // namespace

extern "C" __declspec(dllexport) int SetUserHook(std::uintptr_t AWindow, unsigned AMessage) {
  std::lock_guard Guard(GLock);
  HWND Window = reinterpret_cast<HWND>(AWindow);
  if (!IsWindow(Window)) {
    return 0;
  }
  GWindow.store(Window);
  GMessage.store(AMessage);
  if (GThread.joinable()) {
    return 1;
  }
  std::promise<bool> Started;
  std::future<bool> Answer = Started.get_future();
  GThread = std::thread(HookThread, &Started);
  if (!Answer.get()) {
    GThread.join();
    GThreadId = 0;
    return 0;
  }
  return 1;
}

extern "C" __declspec(dllexport) void UserUnHook() {
  std::lock_guard Guard(GLock);
  Stop();
}

extern "C" __declspec(dllexport) const char* UserHookSource() {
  std::lock_guard Guard(GLock);
  return GThread.joinable() ? "WH_KEYBOARD_LL" : "";
}
