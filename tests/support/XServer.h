// An X server of a test's own (Xvfb) and a small Xlib client to look at it, plus running
// programs such as xdotool: what the tests of the real desktop need.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "raster/Surface.h"

namespace vcl::test {

// The program on PATH, or nothing.
std::optional<std::filesystem::path> FindProgram(const std::string& name);
// Runs a program to its end with stdout into `output` (when given) and stderr discarded;
// returns its exit status, -1 when it could not run.
int RunProgram(const std::vector<std::string>& args, std::string* output = nullptr);
// Waits up to ten seconds for a visible window whose title matches the pattern (xdotool's
// search), and gives the position of its frame on the screen.
bool FindWindow(const std::string& display, const std::string& title, int& x, int& y);

// An Xvfb server with a black root window on a display number it picks itself (-displayfd).
class Xvfb {
 public:
  static std::unique_ptr<Xvfb> Start(const std::filesystem::path& program, const std::string& screen = "1280x800x24");
  ~Xvfb();
  const std::string& Display() const { return FDisplay; }

 private:
  explicit Xvfb(int pid) : FPid(pid) {}
  int FPid;
  std::string FDisplay;
};

// The test's own view of the X server through libX11 (loaded at run time).
class XClient {
 public:
  static std::unique_ptr<XClient> Open(const std::string& display);
  ~XClient();

  raster::Pixel ScreenPixel(int x, int y);
  // The screen's pixels in a rectangle, as a 32-bit surface.
  raster::Surface ScreenImage(int x, int y, int width, int height);
  // Owns (or gives up) the selection a compositing manager holds.
  void ClaimCompositorSelection(bool claim);
  void SetWorkArea(int left, int top, int width, int height);
  void ClearWorkArea();
  // What a window manager sends when the user closes a window.
  void RequestClose(unsigned long window);

 private:
  struct Impl;
  explicit XClient(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> FImpl;
};

}  // namespace vcl::test
