#include "backend/sdl/X11Probe.h"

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

}  // namespace vcl::backend::sdl
