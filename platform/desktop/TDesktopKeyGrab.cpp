#include "TDesktopKeyGrab.h"

#include <QGuiApplication>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <algorithm>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* QtConnection() {
  auto* X11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return X11 ? X11->connection() : nullptr;
}

// The keycodes that give AKeysym, read now: the keyboard's layout may have changed since the
// last break.
std::vector<xcb_keycode_t> KeycodesOf(xcb_connection_t* AConnection, xcb_keysym_t AKeysym) {
  const xcb_setup_t* Setup = xcb_get_setup(AConnection);
  const int Count = Setup->max_keycode - Setup->min_keycode + 1;
  std::vector<xcb_keycode_t> Codes;
  xcb_get_keyboard_mapping_reply_t* Map = xcb_get_keyboard_mapping_reply(
      AConnection, xcb_get_keyboard_mapping(AConnection, Setup->min_keycode, std::uint8_t(Count)),
      nullptr);
  if (!Map) {
    return Codes;
  }
  const xcb_keysym_t* Keysyms = xcb_get_keyboard_mapping_keysyms(Map);
  const int PerKey = Map->keysyms_per_keycode;
  for (int Key = 0; Key < Count; ++Key) {
    if (std::find(Keysyms + Key * PerKey, Keysyms + (Key + 1) * PerKey, AKeysym) !=
        Keysyms + (Key + 1) * PerKey) {
      Codes.push_back(xcb_keycode_t(Setup->min_keycode + Key));
    }
  }
  std::free(Map);
  return Codes;
}

// The modifier bit Num Lock sets (Mod2 on most keyboards, but the modifier map says); 0 when no
// modifier carries it.
std::uint16_t NumLockMask(xcb_connection_t* AConnection) {
  const std::vector<xcb_keycode_t> NumLock = KeycodesOf(AConnection, XK_Num_Lock);
  xcb_get_modifier_mapping_reply_t* Map =
      xcb_get_modifier_mapping_reply(AConnection, xcb_get_modifier_mapping(AConnection), nullptr);
  if (!Map) {
    return 0;
  }
  const xcb_keycode_t* Codes = xcb_get_modifier_mapping_keycodes(Map);
  std::uint16_t Mask = 0;
  for (int Modifier = 0; Modifier < 8; ++Modifier) {
    for (int N = 0; N < Map->keycodes_per_modifier; ++N) {
      const xcb_keycode_t Code = Codes[Modifier * Map->keycodes_per_modifier + N];
      if (Code != 0 && std::find(NumLock.begin(), NumLock.end(), Code) != NumLock.end()) {
        Mask |= std::uint16_t(1u << Modifier);
      }
    }
  }
  std::free(Map);
  return Mask;
}

} // namespace

TDesktopKeyGrab::~TDesktopKeyGrab() {
  ReleaseEscape();
}

bool TDesktopKeyGrab::GrabEscape(std::function<void()> AOnPress) {
  if (FHeld) {
    FOnPress = std::move(AOnPress);
    return true;
  }
  xcb_connection_t* Connection = QtConnection();
  if (!Connection) {
    return false;
  }
  auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  FRoot = std::uint32_t(X11->display()
                            ? DefaultRootWindow(X11->display())
                            : xcb_setup_roots_iterator(xcb_get_setup(Connection)).data->root);
  const std::uint16_t NumLock = NumLockMask(Connection);
  std::vector<std::uint16_t> Combinations{0, XCB_MOD_MASK_LOCK};
  if (NumLock != 0) {
    Combinations.push_back(NumLock);
    Combinations.push_back(NumLock | XCB_MOD_MASK_LOCK);
  }
  // All asked at once and their errors read in order: one round trip. A combination another
  // client has grabbed fails with BadAccess, read here so that Qt does not report it.
  std::vector<std::pair<TGrab, xcb_void_cookie_t>> Asked;
  for (const xcb_keycode_t Key : KeycodesOf(Connection, XK_Escape)) {
    for (const std::uint16_t Modifiers : Combinations) {
      Asked.push_back(
          {TGrab{Key, Modifiers}, xcb_grab_key_checked(Connection, 0, FRoot, Modifiers, Key,
                                                       XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)});
    }
  }
  bool All = !Asked.empty();
  for (const auto& [Grab, Cookie] : Asked) {
    if (xcb_generic_error_t* Error = xcb_request_check(Connection, Cookie)) {
      std::free(Error);
      All = false;
    } else {
      FGrabs.push_back(Grab);
    }
  }
  if (!All) {
    // Taken in part, Esc would sometimes end the break and sometimes reach the other client.
    Ungrab();
    return false;
  }
  FHeld = true;
  FOnPress = std::move(AOnPress);
  qGuiApp->installNativeEventFilter(this);
  return true;
}

void TDesktopKeyGrab::ReleaseEscape() {
  if (!FHeld) {
    return;
  }
  FHeld = false;
  FOnPress = nullptr;
  if (qGuiApp) {
    qGuiApp->removeNativeEventFilter(this);
  }
  Ungrab();
}

void TDesktopKeyGrab::Ungrab() {
  xcb_connection_t* Connection = QtConnection();
  if (Connection) {
    for (const TGrab& Grab : FGrabs) {
      xcb_ungrab_key(Connection, Grab.Key, FRoot, Grab.Modifiers);
    }
    xcb_flush(Connection);
  }
  FGrabs.clear();
}

bool TDesktopKeyGrab::nativeEventFilter(const QByteArray& AEventType, void* AMessage, qintptr*) {
  if (!FHeld || AEventType != "xcb_generic_event_t") {
    return false;
  }
  const auto* Event = static_cast<xcb_generic_event_t*>(AMessage);
  const std::uint8_t Type = Event->response_type & 0x7f;
  if (Type != XCB_KEY_PRESS && Type != XCB_KEY_RELEASE) {
    return false;
  }
  // A grabbed key comes for the root window; Qt has no window there and would drop it.
  const auto* Key = reinterpret_cast<const xcb_key_press_event_t*>(Event);
  if (Key->event != FRoot || std::none_of(FGrabs.begin(), FGrabs.end(), [Key](const TGrab& AGrab) {
        return AGrab.Key == Key->detail;
      })) {
    return false;
  }
  if (Type == XCB_KEY_PRESS) {
    // The listener may give the key back, and so itself.
    const std::function<void()> OnPress = FOnPress;
    if (OnPress) {
      OnPress();
    }
  }
  return true;
}
