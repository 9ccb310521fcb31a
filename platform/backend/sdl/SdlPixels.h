// Platform pixels into SDL: presenting part of a surface in a window's framebuffer, and the masks
// that shape windows (binarised alpha: 0 outside the shape, 255 inside).
#pragma once

#include <memory>
#include <span>

#include "backend.h"

struct SDL_Surface;
struct SDL_Window;

namespace vcl::backend::sdl {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const;
};
using UniqueSurface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// What a window's framebuffer was last given, for a present that copies only what changed.
struct Framebuffer {
  const SDL_Surface* Target = nullptr;  // the window surface written to
  int Width = 0;                        // its size then
  int Height = 0;
  raster::Rect Source;                  // (sx, sy) and the size of the platform surface shown
  bool operator==(const Framebuffer&) const = default;
};

// Copies the surface from (sx, sy) on into the window's framebuffer and shows it; what the
// surface does not reach is black. Returns false when SDL has no framebuffer for the window.
bool PresentPart(SDL_Window* window, const raster::Surface& surface, int sx, int sy);
// As PresentPart, but copies and updates only the changed parts (surface coordinates) when the
// framebuffer is still the one `last` describes; `last` then describes what it was given.
bool PresentChanged(SDL_Window* window, const raster::Surface& surface, int sx, int sy,
                    std::span<const raster::Rect> changed, Framebuffer& last);

// A width x height mask with every pixel inside; nullptr when SDL cannot allocate it.
UniqueSurface FullMask(int width, int height);
// Leaves inside only the region's pixels.
void KeepRegion(SDL_Surface& mask, const raster::Region& region);
// Takes out the pixels whose colour is the key (alpha ignored); the surface lies on the mask at (0, 0).
void RemoveColour(SDL_Surface& mask, const raster::Surface& pixels, raster::Pixel key);
// The smallest rectangle around the pixels whose alpha is not 0 of a 32-bit surface, the whole
// surface for other formats (they have no transparent pixels); empty when there are none.
raster::Rect DrawnBounds(const raster::Surface& pixels);
// Takes out the pixels with alpha 0 of a 32-bit surface, whose point `from` lies on the mask's (0, 0).
void RemoveTransparent(SDL_Surface& mask, const raster::Surface& pixels, Point from);
// Gives a shaped window the mask and puts it back at `at` (desktop coordinates), where SDL does not
// always leave it. Returns false when SDL refuses the shape.
bool ApplyShape(SDL_Window* window, SDL_Surface& mask, Point at);

}  // namespace vcl::backend::sdl
