#include "backend/sdl/SdlSession.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>

#include "vcl/SysUtils.h"

namespace vcl::backend::sdl {

namespace {

std::atomic<bool> gSessionRunning = false;

bool Invisible(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

bool AskedFor(const std::string& driver) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked && SameText(asked, driver);
}

}  // namespace

Session::Session() {
  if (gSessionRunning.exchange(true)) throw EInvalidOperation("an SDL desktop is already running in this process");
  // Without this the first window surface silently recreates the X window for OpenGL, which loses
  // its shape and its place; the plain framebuffer is also the faster way to present.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Ctrl+C ends the program as it would without SDL.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A compositing manager must blend our windows for their opacity to show.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // SDL drops a click that comes within 10 ms of the window getting the focus; the click that
  // activates a window is a click like any other here.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // SDL holds the screensaver off by default; windows on screen are no reason to.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    Abandon(Format("SDL cannot start its video: %s", SDL_GetError()));
  driver_ = SDL_GetCurrentVideoDriver();
  if (Invisible(driver_) && !AskedFor(driver_))
    Abandon(Format("SDL found no display to show windows on (it chose its %s driver)", driver_.c_str()));
  wakeType_ = SDL_RegisterEvents(1);
  if (wakeType_ == uint32_t(-1)) Abandon("SDL has no event type left to wake the event loop with");
}

void Session::Abandon(const std::string& problem) {
  SDL_Quit();
  gSessionRunning = false;
  throw EOSError(problem);
}

Session::~Session() {
  SDL_Quit();
  gSessionRunning = false;
}

}  // namespace vcl::backend::sdl
