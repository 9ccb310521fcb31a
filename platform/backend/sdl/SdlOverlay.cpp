#include "backend/sdl/SdlOverlay.h"

#include <SDL.h>
#include <SDL_shape.h>

#include "backend/sdl/SdlPixels.h"

namespace vcl::backend::sdl {

Overlay::~Overlay() {
  if (window_) SDL_DestroyWindow(window_);
}

uint32_t Overlay::SdlWindowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

// Makes the window, or gives it the overlay's size.
bool Overlay::Fit(int width, int height) {
  if (!window_) {
    // Tooltip windows are override-redirect on X11: no frame, no focus, no taskbar entry.
    constexpr uint32_t kFlags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_TOOLTIP |
                                SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
    window_ = SDL_CreateShapedWindow("", unsigned(origin_.X), unsigned(origin_.Y), unsigned(width), unsigned(height),
                                     kFlags);
    return window_ != nullptr;
  }
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w != width || h != height) SDL_SetWindowSize(window_, width, height);
  return true;
}

void Overlay::Hide() {
  if (window_ && shown_) SDL_HideWindow(window_);
  shown_ = false;
}

void Overlay::Present(const raster::Surface& overlay, Point origin) {
  // The window spans only the drawn part: shaping costs by the pixel.
  const raster::Rect drawn = DrawnBounds(overlay);
  if (drawn.IsEmpty()) return Hide();
  origin_ = {origin.X + drawn.Left, origin.Y + drawn.Top};
  UniqueSurface mask = FullMask(drawn.Width(), drawn.Height());
  if (!mask) return Hide();
  RemoveTransparent(*mask, overlay, {drawn.Left, drawn.Top});
  if (!Fit(drawn.Width(), drawn.Height()) || !ApplyShape(window_, *mask, origin_)) return Hide();
  PresentPart(window_, overlay, drawn.Left, drawn.Top);
  if (!shown_) {
    SDL_ShowWindow(window_);
    SDL_UpdateWindowSurface(window_);  // what an unmapped window was given is lost
  }
  shown_ = true;
  Raise();
}

void Overlay::Raise() {
  if (shown_) SDL_RaiseWindow(window_);
}

void Overlay::Refresh() {
  if (shown_) SDL_UpdateWindowSurface(window_);
}

}  // namespace vcl::backend::sdl
