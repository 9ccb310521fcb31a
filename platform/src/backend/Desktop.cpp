// The process's desktop: chosen once from VOG_BACKEND, or installed by a test.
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
