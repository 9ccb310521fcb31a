// The screen overlay on the real desktop: one shaped window that the window manager leaves alone
// (override-redirect), above our windows, spanning and showing only the overlay's drawn pixels;
// hidden while nothing is drawn. It belongs to no form: input over it goes to the window below.
#pragma once

#include <cstdint>

#include "backend.h"

struct SDL_Window;

namespace vcl::backend::sdl {

class Overlay {
 public:
  Overlay() = default;
  ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  // Shows the pixels of a 32-bit overlay whose alpha is not 0, all pixels of another format, with
  // the overlay's (0, 0) at `origin` in desktop coordinates. An overlay SDL cannot show stays hidden.
  void Present(const raster::Surface& overlay, Point origin);
  // Puts the overlay above our windows again after one came to the front.
  void Raise();
  // Shows the last pixels again after the server lost them.
  void Refresh();
  // SDL's id of the overlay window, 0 while there is none, and its top-left in desktop coordinates.
  uint32_t SdlWindowId() const;
  Point Origin() const { return origin_; }

 private:
  bool Fit(int width, int height);
  void Hide();

  SDL_Window* window_ = nullptr;
  Point origin_;
  bool shown_ = false;
};

}  // namespace vcl::backend::sdl
