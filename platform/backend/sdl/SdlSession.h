// SDL's video and events for the life of the SDL desktop: the hints our use of SDL relies on, then
// SDL_Init, and SDL_Quit at the end. SDL keeps global state, so one session runs at a time.
#pragma once

#include <cstdint>
#include <string>

namespace vcl::backend::sdl {

class Session {
 public:
  // Raises EInvalidOperation while another session runs, and EOSError when SDL cannot start its
  // video, or when it could only start an invisible driver (offscreen, dummy) that SDL_VIDEODRIVER
  // did not ask for.
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // SDL draws on an X server (shapes and the X11 facts are available).
  bool OnX11() const { return driver_ == "x11"; }
  // The event type that wakes a waiting event loop.
  uint32_t WakeEventType() const { return wakeType_; }

 private:
  [[noreturn]] static void Abandon(const std::string& problem);

  std::string driver_;
  uint32_t wakeType_ = 0;
};

}  // namespace vcl::backend::sdl
