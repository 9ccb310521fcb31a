// Row access and clipping shared by the raster operations. Rows are read and written as raw values, the
// numbers the surface stores (palette index, 5-5-5 word, 0xRRGGBB, or the whole 32-bit word), so that
// bitwise operations act on the destination's own pixels, or as opaque colours.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

#include "raster/Region.h"
#include "raster/Surface.h"

namespace vcl::raster {

// Raises EInvalidGraphic unless the format is 1, 4, 8, 16, 24 or 32 bits a pixel.
void RequireSupportedFormat(int bitsPerPixel);
// Raises EInvalidGraphic unless the surface has a supported format and as many bytes as its size needs.
void RequireValid(const Surface& s);

void LoadRaw(const Surface& s, int x, int y, int n, uint32_t* out);
// Values are cut to the format's bits (a 16-bit value keeps its unused top bit, so inverting twice restores it).
void StoreRaw(Surface& s, int x, int y, int n, const uint32_t* in);
// Opaque colours, as GetPixel reads them.
void LoadColors(const Surface& s, int x, int y, int n, Pixel* out);

// Colours to raw values of one surface; indexed formats take the nearest palette entry, and remember the
// last answer because runs of one colour are the rule.
class RawEncoder {
 public:
  explicit RawEncoder(const Surface& s) : surface_(s) {}
  uint32_t operator()(Pixel colour);

 private:
  const Surface& surface_;
  Pixel lastColour_ = 0;
  uint32_t lastRaw_ = 0;
  bool hasLast_ = false;
};

// A rectangle from 64-bit edges, each clamped to the int range.
inline Rect ClampedRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  auto clamp = [](int64_t v) { return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); };
  return {clamp(left), clamp(top), clamp(right), clamp(bottom)};
}

inline Rect SurfaceBounds(const Surface& s) { return {0, 0, s.Width, s.Height}; }

// Calls fn(rect) for each part of `area` inside the clip region; without a region, for the whole area.
template <class Fn>
void ForEachClipRect(const Region* clip, const Rect& area, Fn&& fn) {
  if (area.IsEmpty()) return;
  if (!clip) {
    fn(area);
    return;
  }
  const std::vector<Rect>& rects = clip->Rects();
  auto it = std::upper_bound(rects.begin(), rects.end(), area.Top,
                             [](int top, const Rect& r) { return top < r.Bottom; });
  for (; it != rects.end() && it->Top < area.Bottom; ++it) {
    Rect part = Intersect(*it, area);
    if (!part.IsEmpty()) fn(part);
  }
}

}  // namespace vcl::raster
