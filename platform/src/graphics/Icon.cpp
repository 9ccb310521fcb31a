// Icons: .ico files of device-independent bitmaps with their masks, or of PNG images.
#include <cstdlib>
#include <cstring>

#include "graphics/GraphicDrawing.h"
#include "raster/BmpCodec.h"
#include "raster/PixelFormat.h"
#include "raster/PngCodec.h"
#include "vcl/Graphics.h"
#include "vcl/PictureBudget.h"

namespace vcl {

namespace {

// The size of the system's large icons, which the image shown comes nearest to.
constexpr int kLargeIcon = 32;

[[noreturn]] void Invalid() { throw EInvalidGraphic("Invalid icon"); }

uint32_t Read16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Read32(const uint8_t* p) { return Read16(p) | Read16(p + 2) << 16; }
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v);
  Put16(out, v >> 16);
}

struct Entry {
  int Width, Height, Bits;
  size_t Offset, Size;
};

// The entry nearest the large icon size, the deepest colours among equals.
Entry ChooseEntry(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 6 || Read16(&bytes[0]) != 0 || Read16(&bytes[2]) != 1) Invalid();
  size_t count = Read16(&bytes[4]);
  if (count == 0 || bytes.size() < 6 + 16 * count) Invalid();
  Entry best{};
  int bestDistance = -1;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = &bytes[6 + 16 * i];
    Entry entry{e[0] ? e[0] : 256, e[1] ? e[1] : 256, int(Read16(e + 6)), Read32(e + 12), Read32(e + 8)};
    if (entry.Offset > bytes.size() || entry.Size > bytes.size() - entry.Offset) Invalid();
    int distance = std::abs(entry.Width - kLargeIcon) + std::abs(entry.Height - kLargeIcon);
    if (bestDistance < 0 || distance < bestDistance || (distance == bestDistance && entry.Bits > best.Bits)) {
      best = entry;
      bestDistance = distance;
    }
  }
  return best;
}

// A bitmap image: the colour bitmap at twice its height in the header, then the mask, one bit
// a pixel (1 clear), rows bottom-up on 32-bit boundaries. 32-bit colours bring their own alpha.
raster::Surface DecodeBitmapImage(const uint8_t* image, size_t size) {
  if (size < 40) Invalid();
  uint32_t headerSize = Read32(image);
  if (headerSize < 40 || headerSize > size) Invalid();
  int32_t width = int32_t(Read32(image + 4)), doubled = int32_t(Read32(image + 8));
  int bits = int(Read16(image + 14));
  uint32_t compression = Read32(image + 16), colorsUsed = Read32(image + 32);
  if (width <= 0 || doubled <= 0 || doubled % 2 != 0 || compression != 0) Invalid();
  int height = doubled / 2;
  std::vector<uint8_t> dib(image, image + size);
  uint32_t half = uint32_t(height);
  std::memcpy(&dib[8], &half, 4);
  raster::Surface colours = raster::DecodeDib(dib.data(), dib.size(), TPictureBudget::Charge);
  raster::Surface result = colours.BitsPerPixel == 32 ? colours : raster::ConvertFormat(colours, 32);
  size_t paletteSize = bits <= 8 ? size_t(colorsUsed ? colorsUsed : 1u << bits) * 4 : 0;
  size_t colourStride = size_t(raster::Surface::StrideFor(width, bits));
  size_t maskStride = size_t(raster::Surface::StrideFor(width, 1));
  size_t colourStart = headerSize + paletteSize, maskStart = colourStart + colourStride * size_t(height);
  if (maskStart > size) Invalid();
  bool hasAlpha = false;
  if (bits == 32)
    for (int y = 0; y < height && !hasAlpha; ++y)
      for (int x = 0; x < width && !hasAlpha; ++x) hasAlpha = image[colourStart + colourStride * size_t(y) + 4 * size_t(x) + 3] != 0;
  bool hasMask = maskStart + maskStride * size_t(height) <= size;
  for (int y = 0; y < height; ++y) {
    uint32_t* row = result.Row32(y);
    size_t stored = size_t(height - 1 - y);  // bottom-up
    for (int x = 0; x < width; ++x) {
      uint32_t alpha = 0xFF;
      if (hasAlpha) alpha = image[colourStart + colourStride * stored + 4 * size_t(x) + 3];
      else if (hasMask && (image[maskStart + maskStride * stored + size_t(x) / 8] & (0x80 >> (x % 8)))) alpha = 0;
      row[x] = (row[x] & 0x00FFFFFFu) | alpha << 24;
    }
  }
  return result;
}

}  // namespace

VCL_CLASS_INFO(TIcon) {}

TIcon::TIcon() : FSurface(std::make_unique<raster::Surface>()) {
  raster::Allocate(*FSurface, 0, 0, 32);
  SetTransparent(true);
}

TIcon::~TIcon() = default;

void TIcon::Assign(const TPersistent* source) {
  if (!source) {
    raster::Allocate(*FSurface, 0, 0, 32);
    Changed();
    return;
  }
  if (auto* icon = dynamic_cast<const TIcon*>(source)) {
    if (icon == this) return;
    *FSurface = *icon->FSurface;
    FRequestedSize = icon->FRequestedSize;
    Changed();
    KeepReadOf(*icon);
    return;
  }
  TGraphic::Assign(source);
}

bool TIcon::Empty() const { return FSurface->Width == 0 || FSurface->Height == 0; }
int32_t TIcon::Width() const { return Empty() ? FRequestedSize.X : FSurface->Width; }
int32_t TIcon::Height() const { return Empty() ? FRequestedSize.Y : FSurface->Height; }

void TIcon::SetWidth(int32_t value) {
  if (!Empty()) throw EInvalidGraphicOperation("Cannot change the size of an icon");
  FRequestedSize.X = value;
}

void TIcon::SetHeight(int32_t value) {
  if (!Empty()) throw EInvalidGraphicOperation("Cannot change the size of an icon");
  FRequestedSize.Y = value;
}

const raster::Surface& TIcon::Pixels() const { return *FSurface; }

void TIcon::Draw(TCanvas& canvas, const TRect& rect) const {
  if (!Empty()) DrawCoverage(canvas, rect, *FSurface);
}

void TIcon::DecodeStream(const std::vector<uint8_t>& bytes) {
  Entry entry = ChooseEntry(bytes);
  const uint8_t* image = bytes.data() + entry.Offset;
  bool png = entry.Size >= 8 && image[0] == 0x89 && image[1] == 'P' && image[2] == 'N' && image[3] == 'G';
  *FSurface = png ? raster::DecodePng(image, entry.Size, TPictureBudget::Charge) : DecodeBitmapImage(image, entry.Size);
}

// One 32-bit image with its alpha, and a mask that clears what has none.
std::vector<uint8_t> TIcon::EncodeStream() const {
  if (Empty()) return {};
  const int w = FSurface->Width, h = FSurface->Height;
  const size_t maskStride = size_t(raster::Surface::StrideFor(w, 1));
  const uint32_t imageSize = uint32_t(40 + size_t(w) * size_t(h) * 4 + maskStride * size_t(h));
  std::vector<uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, 1);
  out.push_back(uint8_t(w < 256 ? w : 0));  // 256 is written as 0
  out.push_back(uint8_t(h < 256 ? h : 0));
  Put16(out, 0);  // no colour count, reserved
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, imageSize);
  Put32(out, 6 + 16);
  for (uint32_t v : {40u, uint32_t(w), uint32_t(2 * h)}) Put32(out, v);
  Put16(out, 1);
  Put16(out, 32);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) Put32(out, FSurface->Row32(y)[x]);
  for (int y = h - 1; y >= 0; --y) {
    std::vector<uint8_t> row(maskStride, 0);
    for (int x = 0; x < w; ++x)
      if ((FSurface->Row32(y)[x] >> 24) == 0) row[size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace vcl
