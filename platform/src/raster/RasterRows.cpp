#include "raster/RasterRows.h"

#include <cstring>

#include "vcl/SysUtils.h"

namespace vcl::raster {

void RequireSupportedFormat(int bpp) {
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    throw EInvalidGraphic(Format("Unsupported pixel format: %d bits per pixel", bpp));
}

void RequireValid(const Surface& s) {
  RequireSupportedFormat(s.BitsPerPixel);
  if (s.Width < 0 || s.Height < 0 || s.Stride < Surface::StrideFor(s.Width, s.BitsPerPixel) ||
      s.Data.size() < size_t(s.Stride) * size_t(s.Height))
    throw EInvalidGraphic("Surface size does not match its pixel data");
}

void LoadRaw(const Surface& s, int x, int y, int n, uint32_t* out) {
  if (n <= 0) return;
  const uint8_t* row = s.Row(y);
  switch (s.BitsPerPixel) {
    case 32: std::memcpy(out, row + size_t(x) * 4, size_t(n) * 4); return;
    case 24:
      for (int i = 0; i < n; ++i) {
        const uint8_t* p = row + size_t(x + i) * 3;
        out[i] = p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
      }
      return;
    case 16:
      for (int i = 0; i < n; ++i) {
        const uint8_t* p = row + size_t(x + i) * 2;
        out[i] = p[0] | (uint32_t(p[1]) << 8);
      }
      return;
    case 8:
      for (int i = 0; i < n; ++i) out[i] = row[x + i];
      return;
    case 4:
      for (int i = 0; i < n; ++i) {
        int px = x + i;
        out[i] = (row[px >> 1] >> ((px & 1) ? 0 : 4)) & 15u;
      }
      return;
    default:
      for (int i = 0; i < n; ++i) {
        int px = x + i;
        out[i] = (row[px >> 3] >> (7 - (px & 7))) & 1u;
      }
      return;
  }
}

void StoreRaw(Surface& s, int x, int y, int n, const uint32_t* in) {
  if (n <= 0) return;
  uint8_t* row = s.Row(y);
  switch (s.BitsPerPixel) {
    case 32: std::memcpy(row + size_t(x) * 4, in, size_t(n) * 4); return;
    case 24:
      for (int i = 0; i < n; ++i) {
        uint8_t* p = row + size_t(x + i) * 3;
        p[0] = uint8_t(in[i]);
        p[1] = uint8_t(in[i] >> 8);
        p[2] = uint8_t(in[i] >> 16);
      }
      return;
    case 16:
      for (int i = 0; i < n; ++i) {
        uint8_t* p = row + size_t(x + i) * 2;
        p[0] = uint8_t(in[i]);
        p[1] = uint8_t(in[i] >> 8);
      }
      return;
    case 8:
      for (int i = 0; i < n; ++i) row[x + i] = uint8_t(in[i]);
      return;
    case 4:
      for (int i = 0; i < n; ++i) {
        int px = x + i;
        uint8_t& b = row[px >> 1];
        uint8_t v = uint8_t(in[i] & 15u);
        b = (px & 1) ? uint8_t((b & 0xF0) | v) : uint8_t((b & 0x0F) | (v << 4));
      }
      return;
    default:
      for (int i = 0; i < n; ++i) {
        int px = x + i;
        uint8_t bit = uint8_t(0x80 >> (px & 7));
        uint8_t& b = row[px >> 3];
        b = (in[i] & 1u) ? uint8_t(b | bit) : uint8_t(b & ~bit);
      }
      return;
  }
}

static Pixel Expand555(uint32_t v) {
  uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
  return 0xFF000000u | (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
}

void LoadColors(const Surface& s, int x, int y, int n, Pixel* out) {
  LoadRaw(s, x, y, n, out);
  switch (s.BitsPerPixel) {
    case 32:
    case 24:
      for (int i = 0; i < n; ++i) out[i] |= 0xFF000000u;
      return;
    case 16:
      for (int i = 0; i < n; ++i) out[i] = Expand555(out[i]);
      return;
    default: {
      const size_t entries = s.Palette.size();
      for (int i = 0; i < n; ++i) out[i] = out[i] < entries ? (s.Palette[out[i]] | 0xFF000000u) : 0xFF000000u;
      return;
    }
  }
}

uint32_t RawEncoder::operator()(Pixel colour) {
  switch (surface_.BitsPerPixel) {
    case 32: return colour | 0xFF000000u;
    case 24: return colour & 0xFFFFFFu;
    case 16: return (((colour >> 19) & 31) << 10) | (((colour >> 11) & 31) << 5) | ((colour >> 3) & 31);
    default:
      if (!hasLast_ || colour != lastColour_) {
        lastColour_ = colour;
        lastRaw_ = uint32_t(NearestPaletteIndex(surface_, colour));
        hasLast_ = true;
      }
      return lastRaw_;
  }
}

}  // namespace vcl::raster
