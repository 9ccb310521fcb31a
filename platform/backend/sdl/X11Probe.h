// What SDL does not tell about an X display: whether a compositing manager runs (then window
// opacity is really blended) and whether a window manager runs (then it stacks and frames windows).
// Asks the server on a connection of its own each time, as either may start or stop at any moment.
#pragma once

struct _XDisplay;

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

 private:
  bool SelectionOwned(const char* prefix) const;

  _XDisplay* display_ = nullptr;
};

}  // namespace vcl::backend::sdl
