#pragma once
// Value types and message numbers shared by the program and both platform implementations.
#include <cstdint>

using TColor = std::uint32_t; // 0x00BBGGRR: red in the lowest byte

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Right and bottom edges are exclusive.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

// Identifies a top-level window: one of ours (registered with the message service) or, on the
// desktop, another application's X window. 0 means none.
using TWindowHandle = std::uintptr_t;

struct TMessage {
  TWindowHandle Window = 0; // 0: a message for the application itself
  unsigned Msg = 0;
  std::uintptr_t WParam = 0;
  std::intptr_t LParam = 0;
};

constexpr unsigned WM_NULL = 0x0000;
// wParam non-zero: the session ends, or the system asks the program to end.
constexpr unsigned WM_ENDSESSION = 0x0016;
constexpr unsigned WM_DISPLAYCHANGE = 0x007E;
constexpr unsigned WM_KEYDOWN = 0x0100;
constexpr unsigned WM_SYSCOMMAND = 0x0112;
constexpr unsigned WM_USER = 0x0400;
constexpr std::uintptr_t SC_MINIMIZE = 0xF020;
constexpr unsigned VK_ESCAPE = 0x1B;
constexpr unsigned VK_F1 = 0x70;
constexpr unsigned VK_SPACE = 0x20;
constexpr std::intptr_t WM_LBUTTONDBLCLK = 0x0203;
constexpr std::intptr_t WM_RBUTTONDOWN = 0x0204;
// One click that selects the icon, as a host reports it that knows no double click (a
// StatusNotifierItem host's Activate; Shell_NotifyIcon's version 4 names it the same).
constexpr std::intptr_t NIN_SELECT = 0x0400;

constexpr TColor RGB(int R, int G, int B) {
  return TColor(R & 0xFF) | (TColor(G & 0xFF) << 8) | (TColor(B & 0xFF) << 16);
}
constexpr int GetRValue(TColor C) {
  return int(C & 0xFF);
}
constexpr int GetGValue(TColor C) {
  return int((C >> 8) & 0xFF);
}
constexpr int GetBValue(TColor C) {
  return int((C >> 16) & 0xFF);
}
