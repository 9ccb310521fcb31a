#include "backend/sdl/SdlPixels.h"

#include <SDL.h>
#include <SDL_shape.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "raster/RasterRows.h"

namespace vcl::backend::sdl {

namespace {

using raster::Pixel;

constexpr uint32_t kInside = 0xFF000000u;
constexpr uint32_t kColourBits = 0x00FFFFFFu;

// Part of a row of the surface as 0xAARRGGBB pixels: the row itself for 32 bits, decoded into
// scratch for other formats.
const Pixel* PixelRow(const raster::Surface& s, int x, int y, int n, std::vector<Pixel>& scratch) {
  if (s.BitsPerPixel == 32) return s.Row32(y) + x;
  scratch.resize(size_t(n));
  raster::LoadColors(s, x, y, n, scratch.data());
  return scratch.data();
}

uint32_t* MaskRow(SDL_Surface& mask, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(mask.pixels) + size_t(y) * size_t(mask.pitch));
}

// SDL's xRGB and ARGB formats hold pixels exactly as the platform does.
bool SameLayout(uint32_t format) { return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888; }

// Copies the surface's pixels shown in `area` (framebuffer coordinates, inside both) into the framebuffer.
void CopyArea(SDL_Surface& target, const raster::Surface& surface, int sx, int sy, const raster::Rect& area,
              std::vector<Pixel>& scratch) {
  const uint32_t format = target.format->format;
  const int width = area.Width();
  for (int y = area.Top; y < area.Bottom; ++y) {
    const Pixel* from = PixelRow(surface, sx + area.Left, sy + y, width, scratch);
    uint8_t* to = static_cast<uint8_t*>(target.pixels) + size_t(y) * size_t(target.pitch) +
                  size_t(area.Left) * size_t(target.format->BytesPerPixel);
    if (SameLayout(format))
      std::memcpy(to, from, size_t(width) * sizeof(Pixel));
    else
      SDL_ConvertPixels(width, 1, SDL_PIXELFORMAT_ARGB8888, from, width * int(sizeof(Pixel)), format, to,
                        target.pitch);
  }
}

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

bool PresentPart(SDL_Window* window, const raster::Surface& surface, int sx, int sy) {
  Framebuffer none;
  return PresentChanged(window, surface, sx, sy, {}, none);
}

bool PresentChanged(SDL_Window* window, const raster::Surface& surface, int sx, int sy,
                    std::span<const raster::Rect> changed, Framebuffer& last) {
  SDL_Surface* target = SDL_GetWindowSurface(window);
  if (!target) return false;
  const Framebuffer now{target, target->w, target->h, {sx, sy, surface.Width, surface.Height}};
  const bool partial = last == now;
  last = {};
  // The part of the framebuffer the surface reaches.
  const raster::Rect reached{0, 0, std::clamp(surface.Width - sx, 0, target->w),
                             std::clamp(surface.Height - sy, 0, target->h)};
  if (!partial && (reached.Right < target->w || reached.Bottom < target->h))
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
  std::vector<Pixel> scratch;
  std::vector<SDL_Rect> updated;
  if (partial) {
    for (const raster::Rect& r : changed) {
      const raster::Rect area = raster::Intersect({r.Left - sx, r.Top - sy, r.Right - sx, r.Bottom - sy}, reached);
      if (area.IsEmpty()) continue;
      CopyArea(*target, surface, sx, sy, area, scratch);
      updated.push_back({area.Left, area.Top, area.Width(), area.Height()});
    }
  } else if (!reached.IsEmpty()) {
    CopyArea(*target, surface, sx, sy, reached, scratch);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  const bool shown = partial ? updated.empty() || SDL_UpdateWindowSurfaceRects(window, updated.data(), int(updated.size())) == 0
                             : SDL_UpdateWindowSurface(window) == 0;
  if (shown) last = now;
  return shown;
}

UniqueSurface FullMask(int width, int height) {
  UniqueSurface mask(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (mask) SDL_FillRect(mask.get(), nullptr, kInside);
  return mask;
}

void KeepRegion(SDL_Surface& mask, const raster::Region& region) {
  raster::Region outside(raster::Rect{0, 0, mask.w, mask.h});
  outside.Combine(outside, region, raster::RegionOp::Diff);
  for (const raster::Rect& r : outside.Rects()) {
    const SDL_Rect area{r.Left, r.Top, r.Width(), r.Height()};
    SDL_FillRect(&mask, &area, 0);
  }
}

void RemoveColour(SDL_Surface& mask, const raster::Surface& pixels, Pixel key) {
  const int width = std::min(mask.w, pixels.Width), height = std::min(mask.h, pixels.Height);
  std::vector<Pixel> scratch;
  for (int y = 0; y < height; ++y) {
    const Pixel* from = PixelRow(pixels, 0, y, width, scratch);
    uint32_t* to = MaskRow(mask, y);
    for (int x = 0; x < width; ++x)
      if (((from[x] ^ key) & kColourBits) == 0) to[x] = 0;
  }
}

raster::Rect DrawnBounds(const raster::Surface& pixels) {
  if (pixels.BitsPerPixel != 32) return {0, 0, std::max(pixels.Width, 0), std::max(pixels.Height, 0)};
  raster::Rect box{pixels.Width, pixels.Height, 0, 0};
  for (int y = 0; y < pixels.Height; ++y) {
    const Pixel* row = pixels.Row32(y);
    const Pixel* first = std::find_if(row, row + pixels.Width, [](Pixel p) { return (p >> 24) != 0; });
    if (first == row + pixels.Width) continue;
    const Pixel* last = std::find_if(std::make_reverse_iterator(row + pixels.Width), std::make_reverse_iterator(row),
                                     [](Pixel p) { return (p >> 24) != 0; }).base();
    box = {std::min(box.Left, int(first - row)), std::min(box.Top, y), std::max(box.Right, int(last - row)), y + 1};
  }
  return box.IsEmpty() ? raster::Rect{} : box;
}

void RemoveTransparent(SDL_Surface& mask, const raster::Surface& pixels, Point from) {
  if (pixels.BitsPerPixel != 32) return;
  const int width = std::min(mask.w, pixels.Width - from.X), height = std::min(mask.h, pixels.Height - from.Y);
  for (int y = 0; y < height; ++y) {
    const Pixel* row = pixels.Row32(from.Y + y) + from.X;
    uint32_t* to = MaskRow(mask, y);
    for (int x = 0; x < width; ++x)
      if ((row[x] >> 24) == 0) to[x] = 0;
  }
}

bool ApplyShape(SDL_Window* window, SDL_Surface& mask, Point at) {
  SDL_WindowShapeMode mode{};
  mode.mode = ShapeModeDefault;
  if (SDL_SetWindowShape(window, &mask, &mode) != 0) return false;
  SDL_SetWindowPosition(window, at.X, at.Y);
  return true;
}

}  // namespace vcl::backend::sdl
