#pragma once
// Whether the user is in a call: another program takes sound from a microphone or pictures from
// a camera, or the screen is being shared. Only what the media graph says about its streams is
// read (their kind and whether they run), never the media itself.
#include <QString>
#include <functional>

enum class TCallState {
  Unknown, // nothing can be watched here (no media server): holds nothing
  None,
  InCall,
};

// What the service watches, for the About box.
struct TCallWatch {
  QString Through; // the media server's name ("PipeWire"); empty while nothing is watched
  bool Microphone = false;
  bool Camera = false;
  bool Screen = false;
};

class ICallState {
public:
  virtual ~ICallState() = default;
  virtual TCallState State() = 0;
  virtual TCallWatch Watched() = 0;
  // Watching begins with a listener and ends when it is removed: without one, State() is
  // Unknown and nothing is watched. AOnChange hears each change of State(), from the event loop,
  // never from inside a call of this service. One listener; an empty function removes it.
  virtual void SetOnChange(std::function<void()> AOnChange) = 0;
};
