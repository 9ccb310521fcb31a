#include "backend/sdl/X11Probe.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

namespace vcl::backend::sdl {

X11Probe::X11Probe() : display_(XOpenDisplay(nullptr)) {}

X11Probe::~X11Probe() {
  if (display_) XCloseDisplay(display_);
}

bool X11Probe::SelectionOwned(const char* prefix) const {
  if (!display_) return false;
  const std::string name = prefix + std::to_string(DefaultScreen(display_));
  const Atom selection = XInternAtom(display_, name.c_str(), False);
  return XGetSelectionOwner(display_, selection) != None;
}

bool X11Probe::CompositorRunning() const { return SelectionOwned("_NET_WM_CM_S"); }

bool X11Probe::WindowManagerRunning() const {
  if (!display_) return false;
  if (SelectionOwned("WM_S")) return true;
  const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, remaining = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &items, &remaining, &data);
  if (data) XFree(data);
  return status == Success && items == 1;
}

std::optional<X11Probe::RootPoint> X11Probe::Pointer() const {
  if (!display_) return std::nullopt;
  Window root = None, child = None;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  unsigned int buttons = 0;
  if (!XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &windowX, &windowY,
                     &buttons))
    return std::nullopt;
  return RootPoint{rootX, rootY};
}

void X11Probe::ReceiveServerEvents() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

std::optional<X11Probe::RootPoint> X11Probe::PointerOf(const SDL_Event& e) {
  if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return std::nullopt;
  const XEvent& x = e.syswm.msg->msg.x11.event;
  switch (x.type) {
    case MotionNotify: return RootPoint{x.xmotion.x_root, x.xmotion.y_root};
    case ButtonPress:
    case ButtonRelease: return RootPoint{x.xbutton.x_root, x.xbutton.y_root};
    case EnterNotify:
    case LeaveNotify: return RootPoint{x.xcrossing.x_root, x.xcrossing.y_root};
    default: return std::nullopt;
  }
}

}  // namespace vcl::backend::sdl
