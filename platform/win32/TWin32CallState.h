#pragma once
// Whether the user is in a call, on Windows: no media graph is watched here yet, so the state is
// always Unknown and holds nothing, as on a desktop without a media server.
#include "../ICallState.h"

class TWin32CallState : public ICallState {
public:
  TCallState State() override { return TCallState::Unknown; }
  TCallWatch Watched() override { return {}; }
  // Nothing ever changes, so the listener is never called.
  void SetOnChange(std::function<void()>) override {}
};
