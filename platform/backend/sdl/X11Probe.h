// What SDL does not tell about an X display: whether a compositing manager runs (then window
// opacity is really blended), whether a window manager runs (then it stacks and frames windows),
// and where the pointer is on the screen. Asks the server on a connection of its own each time, as
// any of them may change at any moment; reads the pointer's place from X's own events too.
#pragma once

#include <optional>

struct _XDisplay;
union SDL_Event;

namespace vcl::backend::sdl {

class X11Probe {
 public:
  // Connects to $DISPLAY; without a connection every answer is false.
  X11Probe();
  ~X11Probe();
  X11Probe(const X11Probe&) = delete;
  X11Probe& operator=(const X11Probe&) = delete;

  // Someone owns the _NET_WM_CM_S<screen> selection.
  bool CompositorRunning() const;
  // Someone owns the WM_S<screen> selection, or the root window names a supporting WM window.
  bool WindowManagerRunning() const;
  // The pointer's position on the root window, as the server has it now.
  struct RootPoint {
    int X = 0;
    int Y = 0;
  };
  std::optional<RootPoint> Pointer() const;

  // Has SDL pass X's own events on, as SDL_SYSWMEVENT, each before the events SDL makes of it.
  static void ReceiveServerEvents();
  // The pointer's place on the root window that an X event passed on carries (motion, a press or
  // release, entering or leaving a window); SDL's own events give it relative to the window only,
  // as the window was placed when the server made the event.
  static std::optional<RootPoint> PointerOf(const SDL_Event& e);

 private:
  bool SelectionOwned(const char* prefix) const;

  _XDisplay* display_ = nullptr;
};

}  // namespace vcl::backend::sdl
