// The process's desktop: chosen once from VOG_BACKEND, or installed by a test; and what a taskbar
// covers on the screen, the same on every desktop.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backend.h"
#include "backend/headless/HeadlessDesktop.h"
#include "backend/sdl/SdlDesktop.h"

namespace vcl::backend {

namespace {

std::unique_ptr<Desktop>& Installed() {
  static std::unique_ptr<Desktop> desktop;
  return desktop;
}

bool DisplayPresent() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<Desktop> ChooseDesktop() {
  const char* setting = std::getenv("VOG_BACKEND");
  std::string name = setting ? setting : "";
  if (name != "" && name != "headless" && name != "sdl") {
    std::fprintf(stderr, "vcl: unknown VOG_BACKEND '%s', choosing by the display\n", name.c_str());
    name.clear();
  }
  if (name.empty()) name = DisplayPresent() ? "sdl" : "headless";
  if (name == "sdl") {
    try {
      return std::make_unique<SdlDesktop>();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "vcl: %s; using the headless desktop\n", e.what());
    }
  }
  return std::make_unique<HeadlessDesktop>();
}

}  // namespace

Rect ShownPart(const Taskbar& bar) {
  if (!bar.Present) return {};
  Rect r = bar.Bounds;
  if (!bar.AutoHide) return r;
  switch (bar.Side) {
    case Edge::Left: r.Right = std::min(r.Right, r.Left + kHiddenTaskbarStrip); break;
    case Edge::Top: r.Bottom = std::min(r.Bottom, r.Top + kHiddenTaskbarStrip); break;
    case Edge::Right: r.Left = std::max(r.Left, r.Right - kHiddenTaskbarStrip); break;
    case Edge::Bottom: r.Top = std::max(r.Top, r.Bottom - kHiddenTaskbarStrip); break;
  }
  return r;
}

Desktop& CurrentDesktop() {
  std::unique_ptr<Desktop>& desktop = Installed();
  if (!desktop) desktop = ChooseDesktop();
  return *desktop;
}

std::unique_ptr<Desktop> ReplaceDesktop(std::unique_ptr<Desktop> desktop) {
  std::swap(Installed(), desktop);
  return desktop;
}

}  // namespace vcl::backend
