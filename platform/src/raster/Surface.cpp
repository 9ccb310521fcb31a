#include "raster/Surface.h"

#include <cstdlib>
#include <cstring>

namespace vcl::raster {

void Allocate(Surface& s, int width, int height, int bitsPerPixel) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  s.Width = width;
  s.Height = height;
  s.BitsPerPixel = bitsPerPixel;
  s.Monochrome = s.Monochrome && bitsPerPixel == 1;
  s.Stride = Surface::StrideFor(width, bitsPerPixel);
  s.Data.assign(static_cast<size_t>(s.Stride) * height, 0);
  if (bitsPerPixel <= 8) {
    size_t entries = size_t(1) << bitsPerPixel;
    if (s.Palette.size() != entries) {
      s.Palette.resize(entries);
      for (size_t i = 0; i < entries; ++i) {
        uint32_t g = entries == 1 ? 0 : uint32_t(i * 255 / (entries - 1));
        s.Palette[i] = 0xFF000000u | (g << 16) | (g << 8) | g;
      }
    }
  } else {
    s.Palette.clear();
  }
}

static Pixel Expand555(uint16_t v) {
  uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
  r = (r << 3) | (r >> 2);
  g = (g << 3) | (g >> 2);
  b = (b << 3) | (b >> 2);
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

static int PaletteIndexAt(const Surface& s, int x, int y) {
  const uint8_t* row = s.Row(y);
  switch (s.BitsPerPixel) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    default: return row[x];
  }
}

Pixel GetPixel(const Surface& s, int x, int y) {
  if (x < 0 || y < 0 || x >= s.Width || y >= s.Height) return 0xFFFFFFFFu;
  return PixelInside(s, x, y);
}

Pixel PaletteOr16BitPixel(const Surface& s, int x, int y) {
  if (s.BitsPerPixel == 16) {
    const uint8_t* row = s.Row(y);
    return Expand555(uint16_t(row[x * 2] | (row[x * 2 + 1] << 8)));
  }
  size_t index = size_t(PaletteIndexAt(s, x, y));
  return index < s.Palette.size() ? (s.Palette[index] | 0xFF000000u) : 0xFF000000u;
}

int NearestPaletteIndex(const Surface& s, Pixel p) {
  int best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i < s.Palette.size(); ++i) {
    Pixel q = s.Palette[i];
    long dr = long((p >> 16) & 255) - long((q >> 16) & 255);
    long dg = long((p >> 8) & 255) - long((q >> 8) & 255);
    long db = long(p & 255) - long(q & 255);
    long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = int(i);
      if (d == 0) break;
    }
  }
  return best;
}

void SetPixel(Surface& s, int x, int y, Pixel p) {
  if (x < 0 || y < 0 || x >= s.Width || y >= s.Height) return;
  uint8_t* row = s.Row(y);
  switch (s.BitsPerPixel) {
    case 32: reinterpret_cast<uint32_t*>(row)[x] = p | 0xFF000000u; return;
    case 24:
      row[x * 3] = uint8_t(p);
      row[x * 3 + 1] = uint8_t(p >> 8);
      row[x * 3 + 2] = uint8_t(p >> 16);
      return;
    case 16: {
      uint16_t v = uint16_t((((p >> 19) & 31) << 10) | (((p >> 11) & 31) << 5) | ((p >> 3) & 31));
      row[x * 2] = uint8_t(v);
      row[x * 2 + 1] = uint8_t(v >> 8);
      return;
    }
    case 1: {
      int bit = NearestPaletteIndex(s, p) & 1;
      uint8_t mask = uint8_t(0x80 >> (x & 7));
      row[x >> 3] = bit ? (row[x >> 3] | mask) : (row[x >> 3] & ~mask);
      return;
    }
    case 4: {
      int index = NearestPaletteIndex(s, p) & 15;
      uint8_t& b = row[x >> 1];
      b = (x & 1) ? uint8_t((b & 0xF0) | index) : uint8_t((b & 0x0F) | (index << 4));
      return;
    }
    default: row[x] = uint8_t(NearestPaletteIndex(s, p)); return;
  }
}

void CopyChanged(Surface& copy, const Surface& source, std::span<const Rect> changed) {
  if (copy.BitsPerPixel != 32 || source.BitsPerPixel != 32 || copy.Width != source.Width ||
      copy.Height != source.Height || copy.Data.size() != source.Data.size()) {
    copy = source;
    return;
  }
  const Rect all{0, 0, source.Width, source.Height};
  for (const Rect& r : changed) {
    const Rect part = Intersect(r, all);
    if (part.IsEmpty()) continue;
    for (int y = part.Top; y < part.Bottom; ++y)
      std::memcpy(copy.Row32(y) + part.Left, source.Row32(y) + part.Left, size_t(part.Width()) * sizeof(Pixel));
  }
}

}  // namespace vcl::raster
