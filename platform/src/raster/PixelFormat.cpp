#include "raster/PixelFormat.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "raster/Raster.h"
#include "raster/RasterRows.h"
#include "vcl/SysUtils.h"

namespace vcl::raster {

Surface ToMonochrome(const Surface& src, Pixel background) {
  RequireValid(src);
  Surface mono;
  mono.Monochrome = true;
  Allocate(mono, src.Width, src.Height, 1);
  RasterContext context;
  context.BackColor = background;
  BitBlt(mono, 0, 0, src.Width, src.Height, &src, 0, 0, rop::SrcCopy, context);
  return mono;
}

Surface MonochromeToColor(const Surface& mono, Pixel foreground, Pixel background, int bitsPerPixel) {
  RequireValid(mono);
  if (mono.BitsPerPixel != 1) throw EInvalidGraphic("The surface is not monochrome");
  RequireSupportedFormat(bitsPerPixel);
  Surface out;
  Allocate(out, mono.Width, mono.Height, bitsPerPixel);
  RawEncoder encode(out);
  const uint32_t fore = encode(foreground), back = encode(background);
  std::vector<uint32_t> row(size_t(mono.Width));
  for (int y = 0; y < mono.Height; ++y) {
    LoadRaw(mono, 0, y, mono.Width, row.data());
    for (uint32_t& v : row) v = v ? back : fore;
    StoreRaw(out, 0, y, out.Width, row.data());
  }
  return out;
}

Surface ConvertFormat(const Surface& src, int bitsPerPixel, std::span<const Pixel> palette) {
  RequireValid(src);
  RequireSupportedFormat(bitsPerPixel);
  Surface out;
  if (bitsPerPixel <= 8 && !palette.empty()) {
    const size_t entries = size_t(1) << bitsPerPixel;
    if (palette.size() > entries) throw EInvalidGraphic("The palette has more entries than the format holds");
    out.Palette.assign(palette.begin(), palette.end());
    out.Palette.resize(entries, 0xFF000000u);
  }
  Allocate(out, src.Width, src.Height, bitsPerPixel);
  if (src.BitsPerPixel == bitsPerPixel && (bitsPerPixel > 8 || src.Palette == out.Palette)) {
    for (int y = 0; y < src.Height; ++y) std::memcpy(out.Row(y), src.Row(y), size_t(out.Stride));
    return out;
  }
  RawEncoder encode(out);
  std::vector<uint32_t> row(size_t(src.Width));
  for (int y = 0; y < src.Height; ++y) {
    LoadColors(src, 0, y, src.Width, row.data());
    for (uint32_t& v : row) v = encode(v);
    StoreRaw(out, 0, y, out.Width, row.data());
  }
  return out;
}

void Resize(Surface& s, int width, int height, Pixel fill) {
  RequireValid(s);
  Surface out;
  out.Palette = s.Palette;
  out.Monochrome = s.Monochrome;
  Allocate(out, std::max(width, 0), std::max(height, 0), s.BitsPerPixel);
  const uint32_t fillValue = RawEncoder(out)(fill);
  const int kept = std::min(s.Width, out.Width);
  std::vector<uint32_t> row(size_t(out.Width));
  for (int y = 0; y < out.Height; ++y) {
    std::fill(row.begin(), row.end(), fillValue);
    if (y < s.Height) LoadRaw(s, 0, y, kept, row.data());
    StoreRaw(out, 0, y, out.Width, row.data());
  }
  s = std::move(out);
}

}  // namespace vcl::raster
