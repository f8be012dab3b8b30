// Input for a KDE Plasma session through KWin's org_kde_kwin_fake_input, as a user's keyboard
// and mouse would give it: every application sees it, the compositor's idle notifications
// included. Commands come one a line on standard input and all go through one connection (KWin
// drops the seat's pointer of a client that disconnects):
//   key CODE       press and release an evdev key code (30 is A)
//   type N MS      N presses of A, one every MS milliseconds
//   move X Y       the pointer to X,Y of the screen
//   click          a left-button press and release
// Usage: FakeInput (in a session whose compositor lets clients use the protocol).
#include "fake-input-client-protocol.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <wayland-client.h>

namespace {

org_kde_kwin_fake_input* GInput = nullptr;

void Global(void*, wl_registry* ARegistry, unsigned AName, const char* AInterface,
            unsigned AVersion) {
  if (std::strcmp(AInterface, org_kde_kwin_fake_input_interface.name) == 0 && AVersion >= 4) {
    GInput = static_cast<org_kde_kwin_fake_input*>(
        wl_registry_bind(ARegistry, AName, &org_kde_kwin_fake_input_interface, 4));
  }
}

void GlobalRemove(void*, wl_registry*, unsigned) {}

const wl_registry_listener RegistryListener = {&Global, &GlobalRemove};

constexpr unsigned LeftButton = 0x110; // BTN_LEFT

void Key(wl_display* ADisplay, unsigned ACode) {
  org_kde_kwin_fake_input_keyboard_key(GInput, ACode, 1);
  org_kde_kwin_fake_input_keyboard_key(GInput, ACode, 0);
  wl_display_roundtrip(ADisplay);
}

} // namespace

int main() {
  wl_display* Display = wl_display_connect(nullptr);
  if (!Display) {
    std::fprintf(stderr, "FakeInput: no compositor\n");
    return 1;
  }
  wl_registry* Registry = wl_display_get_registry(Display);
  wl_registry_add_listener(Registry, &RegistryListener, nullptr);
  wl_display_roundtrip(Display);
  if (!GInput) {
    std::fprintf(stderr, "FakeInput: the compositor offers no org_kde_kwin_fake_input v4\n");
    return 1;
  }
  org_kde_kwin_fake_input_authenticate(GInput, "Mirovale tests", "session tests");
  wl_display_roundtrip(Display);
  std::string Line;
  while (std::getline(std::cin, Line)) {
    std::istringstream Words(Line);
    std::string Command;
    Words >> Command;
    if (Command == "key") {
      unsigned Code = 0;
      Words >> Code;
      Key(Display, Code);
    } else if (Command == "type") {
      int Count = 0;
      int Ms = 0;
      Words >> Count >> Ms;
      for (int I = 0; I < Count; ++I) {
        Key(Display, 30);
        std::this_thread::sleep_for(std::chrono::milliseconds(Ms));
      }
    } else if (Command == "move") {
      double X = 0;
      double Y = 0;
      Words >> X >> Y;
      org_kde_kwin_fake_input_pointer_motion_absolute(GInput, wl_fixed_from_double(X),
                                                      wl_fixed_from_double(Y));
      wl_display_roundtrip(Display);
    } else if (Command == "click") {
      org_kde_kwin_fake_input_button(GInput, LeftButton, 1);
      org_kde_kwin_fake_input_button(GInput, LeftButton, 0);
      wl_display_roundtrip(Display);
    } else if (!Command.empty()) {
      std::fprintf(stderr, "FakeInput: unknown command %s\n", Command.c_str());
      return 2;
    }
    std::printf("done %s\n", Command.c_str());
    std::fflush(stdout);
  }
  org_kde_kwin_fake_input_destroy(GInput);
  wl_registry_destroy(Registry);
  wl_display_disconnect(Display);
  return 0;
}
