#include "text/GlyphBlit.h"

#include <cstdint>

#include "vcl/SysUtils.h"

namespace vcl::text {

namespace {

// x / 255 rounded, exact for 0 <= x <= 255 * 255.
inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

inline raster::Pixel Blend(raster::Pixel under, raster::Pixel color, uint32_t coverage) {
  const uint32_t rest = 255 - coverage;
  const uint32_t r = Div255(((color >> 16) & 255) * coverage + ((under >> 16) & 255) * rest);
  const uint32_t g = Div255(((color >> 8) & 255) * coverage + ((under >> 8) & 255) * rest);
  const uint32_t b = Div255((color & 255) * coverage + (under & 255) * rest);
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

}  // namespace

void CheckSurface(const raster::Surface& s) {
  const int bpp = s.BitsPerPixel;
  const bool knownFormat = bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
  if (!knownFormat || s.Width < 0 || s.Height < 0)
    throw EInvalidGraphicOperation("text drawn on a surface of unknown format");
  if (s.Empty()) return;
  if (s.Stride < raster::Surface::StrideFor(s.Width, bpp) ||
      s.Data.size() < size_t(s.Stride) * size_t(s.Height) || (bpp <= 8 && s.Palette.empty()))
    throw EInvalidGraphicOperation("text drawn on a surface whose pixel data does not match its size");
}

Rect ClipToSurface(const raster::Surface& surface, const Rect& clip) {
  return clip.Intersect({0, 0, surface.Width, surface.Height});
}

void FillRect(raster::Surface& surface, const Rect& area, raster::Pixel color, const Rect& clip) {
  const Rect r = area.Intersect(clip);
  if (r.Empty()) return;
  for (int y = r.Top; y < r.Bottom; ++y) {
    if (surface.BitsPerPixel == 32) {
      uint32_t* row = surface.Row32(y);
      for (int x = r.Left; x < r.Right; ++x) row[x] = color | 0xFF000000u;
    } else {
      for (int x = r.Left; x < r.Right; ++x) raster::SetPixel(surface, x, y, color);
    }
  }
}

void BlendGlyph(raster::Surface& surface, const GlyphBitmap& glyph, int left, int top, raster::Pixel color,
                const Rect& clip) {
  const Rect r = Rect{left, top, left + glyph.Width, top + glyph.Height}.Intersect(clip);
  if (r.Empty()) return;
  const raster::Pixel opaque = color | 0xFF000000u;
  for (int y = r.Top; y < r.Bottom; ++y) {
    // coverage[x] is the glyph's value at surface column r.Left + x.
    const uint8_t* coverage = glyph.Coverage.data() + size_t(y - top) * glyph.Width + (r.Left - left);
    const int count = r.Width();
    if (surface.BitsPerPixel == 32) {
      uint32_t* row = surface.Row32(y) + r.Left;
      for (int x = 0; x < count; ++x) {
        const uint32_t a = coverage[x];
        if (a == 255) row[x] = opaque;
        else if (a != 0) row[x] = Blend(row[x], color, a);
      }
    } else {
      for (int x = 0; x < count; ++x) {
        const uint32_t a = coverage[x];
        const int sx = r.Left + x;
        if (a == 255) raster::SetPixel(surface, sx, y, opaque);
        else if (a != 0) raster::SetPixel(surface, sx, y, Blend(raster::GetPixel(surface, sx, y), color, a));
      }
    }
  }
}

}  // namespace vcl::text
