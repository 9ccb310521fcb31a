#include "raster/BmpCodec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "raster/ImageLimits.h"
#include "vcl/SysUtils.h"

namespace vcl::raster {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

[[noreturn]] void Fail(const std::string& message) {
  throw EInvalidGraphic("Invalid bitmap: " + message);
}

uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// The input bytes; every access names what it reads so that a short file says what is missing.
class ByteView {
 public:
  ByteView(const uint8_t* data, size_t size) : FData(data), FSize(size) {}

  size_t Size() const { return FSize; }
  const uint8_t* At(size_t offset, size_t count, const char* what) const {
    if (offset > FSize || count > FSize - offset) Fail(Format("the file ends inside the %s", what));
    return FData + offset;
  }

 private:
  const uint8_t* FData;
  size_t FSize;
};

// Turns one channel of a pixel, described by a contiguous bit mask, into eight bits by
// repeating its bits (so a full channel becomes 255, as 5-5-5 expansion does).
class ChannelMask {
 public:
  ChannelMask(uint32_t mask, int bitsPerPixel) : FMask(mask) {
    if (mask == 0) return;
    if (bitsPerPixel < 32 && (mask >> bitsPerPixel) != 0)
      Fail(Format("the colour mask 0x%08X does not fit %d-bit pixels", mask, bitsPerPixel));
    FShift = std::countr_zero(mask);
    uint32_t bits = mask >> FShift;
    if ((bits & (bits + 1)) != 0) Fail(Format("the colour mask 0x%08X is not contiguous", mask));
    FWidth = std::popcount(bits);
  }

  bool Present() const { return FMask != 0; }
  uint32_t Extract(uint32_t pixel) const {
    if (FMask == 0) return 0;
    uint32_t v = (pixel & FMask) >> FShift;
    if (FWidth >= 8) return v >> (FWidth - 8);
    uint32_t r = v << (8 - FWidth);
    for (int filled = FWidth; filled < 8; filled += FWidth) r |= r >> FWidth;
    return r;
  }

 private:
  uint32_t FMask;
  int FShift = 0;
  int FWidth = 0;
};

// What the info header says, with the places of the colour table and the default pixel offset.
struct BitmapInfo {
  int Width = 0;
  int Height = 0;
  bool TopDown = false;
  int BitsPerPixel = 0;
  uint32_t Compression = kRgb;
  uint32_t Masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha (BI_BITFIELDS only)
  size_t HeaderEnd = 0;              // after the header and any masks that follow it
  size_t PaletteEntries = 0;         // entries that colour an indexed picture
  size_t PaletteEntrySize = 4;       // RGBQUAD, or RGBTRIPLE for the core header
  size_t PaletteEnd = 0;             // after every table entry, where a packed DIB's pixels begin
};

bool IsInfoHeaderSize(uint32_t size) {
  return size == kInfoHeaderSize || size == 52 || size == 56 || size == 108 || size == 124;
}

void CheckFormat(const BitmapInfo& info) {
  int bpp = info.BitsPerPixel;
  switch (info.Compression) {
    case kRgb:
      if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        Fail(Format("%d bits a pixel is not a bitmap format", bpp));
      return;
    case kRle8:
    case kRle4:
      if (bpp != (info.Compression == kRle8 ? 8 : 4))
        Fail(Format("RLE%d compression with %d bits a pixel", info.Compression == kRle8 ? 8 : 4, bpp));
      if (info.TopDown) Fail("a top-down bitmap cannot be RLE compressed");
      return;
    case kBitFields:
      if (bpp != 16 && bpp != 32) Fail(Format("colour masks with %d bits a pixel", bpp));
      return;
    default:
      Fail(Format("compression %u is not supported", info.Compression));
  }
}

BitmapInfo ReadInfo(const ByteView& in, size_t at) {
  BitmapInfo info;
  uint32_t headerSize = Le32(in.At(at, 4, "bitmap header"));
  uint32_t coloursUsed = 0;
  int64_t height = 0;
  if (headerSize == kCoreHeaderSize) {
    const uint8_t* h = in.At(at, headerSize, "bitmap header");
    info.Width = Le16(h + 4);
    height = Le16(h + 6);
    info.BitsPerPixel = Le16(h + 10);
    info.PaletteEntrySize = 3;
    info.HeaderEnd = at + headerSize;
  } else if (IsInfoHeaderSize(headerSize)) {
    const uint8_t* h = in.At(at, headerSize, "bitmap header");
    info.Width = int32_t(Le32(h + 4));
    height = int32_t(Le32(h + 8));
    info.BitsPerPixel = Le16(h + 14);
    info.Compression = Le32(h + 16);
    coloursUsed = Le32(h + 32);
    info.HeaderEnd = at + headerSize;
    if (info.Compression == kBitFields) {
      // A plain info header is followed by three masks; the longer headers hold them.
      const uint8_t* m = headerSize == kInfoHeaderSize ? in.At(info.HeaderEnd, 12, "colour masks") : h + 40;
      for (int i = 0; i < 3; ++i) info.Masks[i] = Le32(m + 4 * i);
      if (headerSize >= 56) info.Masks[3] = Le32(h + 52);
      if (headerSize == kInfoHeaderSize) info.HeaderEnd += 12;
    }
  } else {
    Fail(Format("a header of %u bytes is not a bitmap header", headerSize));
  }

  info.TopDown = height < 0;
  int64_t rows = height < 0 ? -height : height;
  if (!PictureSizeAllowed(info.Width, rows))
    Fail(Format("the size %dx%lld is empty or too large", info.Width, static_cast<long long>(height)));
  info.Height = int(rows);
  CheckFormat(info);

  // Direct-colour bitmaps may carry a table too (a display hint); it is skipped, not used.
  uint64_t tableEntries = coloursUsed;
  if (info.BitsPerPixel <= 8) {
    uint32_t maxEntries = 1u << info.BitsPerPixel;
    if (coloursUsed > maxEntries)
      Fail(Format("%u colours for %d bits a pixel", coloursUsed, info.BitsPerPixel));
    tableEntries = coloursUsed == 0 ? maxEntries : coloursUsed;
    info.PaletteEntries = size_t(tableEntries);
  }
  uint64_t paletteEnd = uint64_t(info.HeaderEnd) + tableEntries * info.PaletteEntrySize;
  if (paletteEnd > in.Size()) Fail("the file ends inside the colour table");
  info.PaletteEnd = size_t(paletteEnd);
  return info;
}

std::vector<Pixel> ReadPalette(const ByteView& in, const BitmapInfo& info) {
  const uint8_t* p = in.At(info.HeaderEnd, info.PaletteEntries * info.PaletteEntrySize, "colour table");
  std::vector<Pixel> palette(info.PaletteEntries);
  for (Pixel& entry : palette) {
    entry = 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    p += info.PaletteEntrySize;
  }
  return palette;
}

bool MasksAre(const BitmapInfo& info, uint32_t red, uint32_t green, uint32_t blue) {
  return info.Masks[0] == red && info.Masks[1] == green && info.Masks[2] == blue;
}

// Bit fields other than 5-5-5 (16 bits) and 8-8-8 with an optional top alpha byte (32 bits)
// are converted pixel by pixel to 32 bits; everything else is copied as stored.
bool NeedsMaskConversion(const BitmapInfo& info) {
  if (info.Compression != kBitFields) return false;
  if (info.BitsPerPixel == 16) return !MasksAre(info, 0x7C00, 0x03E0, 0x001F);
  return !MasksAre(info, 0x00FF0000, 0x0000FF00, 0x000000FF) ||
         (info.Masks[3] != 0 && info.Masks[3] != 0xFF000000u);
}

int SurfaceBitsPerPixel(const BitmapInfo& info) {
  return NeedsMaskConversion(info) ? 32 : info.BitsPerPixel;
}

int SurfaceRow(const BitmapInfo& info, int fileRow) {
  return info.TopDown ? fileRow : info.Height - 1 - fileRow;
}

void DecodeMasked(const uint8_t* bits, size_t fileStride, const BitmapInfo& info, Surface& s) {
  ChannelMask red(info.Masks[0], info.BitsPerPixel), green(info.Masks[1], info.BitsPerPixel),
      blue(info.Masks[2], info.BitsPerPixel), alpha(info.Masks[3], info.BitsPerPixel);
  size_t bytesPerPixel = size_t(info.BitsPerPixel / 8);
  for (int y = 0; y < info.Height; ++y) {
    const uint8_t* src = bits + size_t(y) * fileStride;
    uint32_t* dst = s.Row32(SurfaceRow(info, y));
    for (int x = 0; x < info.Width; ++x, src += bytesPerPixel) {
      uint32_t v = bytesPerPixel == 2 ? Le16(src) : Le32(src);
      uint32_t a = alpha.Present() ? alpha.Extract(v) : 0xFFu;
      dst[x] = (a << 24) | (red.Extract(v) << 16) | (green.Extract(v) << 8) | blue.Extract(v);
    }
  }
}

void DecodeUncompressed(const ByteView& in, size_t bitsOffset, const BitmapInfo& info, Surface& s) {
  uint64_t rowBits = uint64_t(info.Width) * uint64_t(info.BitsPerPixel);
  size_t rowBytes = size_t((rowBits + 7) / 8);
  size_t fileStride = size_t((rowBits + 31) / 32 * 4);
  const uint8_t* bits = in.At(bitsOffset, fileStride * size_t(info.Height - 1) + rowBytes, "pixel data");
  Allocate(s, info.Width, info.Height, SurfaceBitsPerPixel(info));
  if (NeedsMaskConversion(info)) {
    DecodeMasked(bits, fileStride, info, s);
    return;
  }
  for (int y = 0; y < info.Height; ++y)
    std::memcpy(s.Row(SurfaceRow(info, y)), bits + size_t(y) * fileStride, rowBytes);
}

// Run-length encoded 4- and 8-bit pixels: (count, value) runs, and after a zero count
// an end of line (0), end of bitmap (1), delta (2, dx, dy) or an absolute run of n pixels
// padded to a 16-bit boundary. Rows count from the bottom.
class RleDecoder {
 public:
  RleDecoder(const ByteView& in, size_t offset, bool fourBit, Surface& s)
      : FIn(in), FPos(offset), FFourBit(fourBit), FSurface(s) {}

  void Run() {
    for (;;) {
      const uint8_t* code = Take(2);
      if (code[0] > 0) {
        PutRun(code[0], code[1]);
        continue;
      }
      switch (code[1]) {
        case 0:
          FX = 0;
          ++FRow;
          break;
        case 1:
          return;
        case 2:
          Move(Take(2));
          break;
        default:
          PutAbsolute(code[1]);
          break;
      }
    }
  }

 private:
  const uint8_t* Take(size_t count) {
    const uint8_t* p = FIn.At(FPos, count, "RLE pixel data");
    FPos += count;
    return p;
  }

  void CheckRoom(int count) const {
    if (FRow >= FSurface.Height) Fail("RLE data continues past the last row");
    if (count > FSurface.Width - FX)
      Fail(Format("an RLE run of %d pixels at column %d passes the end of a %d-pixel row", count, FX,
                  FSurface.Width));
  }

  void Put(int index) {
    uint8_t* row = FSurface.Row(FSurface.Height - 1 - FRow);
    if (FFourBit) {
      uint8_t& b = row[FX >> 1];
      b = (FX & 1) ? uint8_t((b & 0xF0) | index) : uint8_t((b & 0x0F) | (index << 4));
    } else {
      row[FX] = uint8_t(index);
    }
    ++FX;
  }

  // RLE4 runs alternate the two nibbles of the value, high one first.
  void PutRun(int count, uint8_t value) {
    CheckRoom(count);
    for (int i = 0; i < count; ++i) Put(FFourBit ? ((i & 1) ? value & 15 : value >> 4) : value);
  }

  void PutAbsolute(int count) {
    CheckRoom(count);
    size_t bytes = FFourBit ? size_t(count + 1) / 2 : size_t(count);
    const uint8_t* p = Take((bytes + 1) & ~size_t(1));
    for (int i = 0; i < count; ++i) Put(FFourBit ? ((i & 1) ? p[i >> 1] & 15 : p[i >> 1] >> 4) : p[i]);
  }

  void Move(const uint8_t* delta) {
    if (delta[0] > FSurface.Width - FX || delta[1] > FSurface.Height - FRow)
      Fail(Format("an RLE delta of (%d, %d) leaves the bitmap", delta[0], delta[1]));
    FX += delta[0];
    FRow += delta[1];
  }

  const ByteView& FIn;
  size_t FPos;
  bool FFourBit;
  Surface& FSurface;
  int FX = 0;
  int FRow = 0;
};

Surface DecodeBitmap(const ByteView& in, const BitmapInfo& info, size_t bitsOffset, const SizeApproval& approve) {
  if (bitsOffset < info.HeaderEnd)
    Fail(Format("the pixel data offset %zu points into the header", bitsOffset));
  if (bitsOffset >= in.Size()) Fail("the pixel data is missing");
  if (approve) approve(info.Width, info.Height);
  Surface s;
  if (info.Compression == kRle8 || info.Compression == kRle4) {
    Allocate(s, info.Width, info.Height, info.BitsPerPixel);
    RleDecoder(in, bitsOffset, info.Compression == kRle4, s).Run();
  } else {
    DecodeUncompressed(in, bitsOffset, info, s);
  }
  if (s.BitsPerPixel <= 8) s.Palette = ReadPalette(in, info);
  return s;
}

void PutLe16(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
void PutLe32(uint8_t* p, uint32_t v) {
  PutLe16(p, v);
  PutLe16(p + 2, v >> 16);
}

}  // namespace

Surface DecodeBmp(const uint8_t* data, size_t size) { return DecodeBmp(data, size, {}); }

Surface DecodeBmp(const uint8_t* data, size_t size, const SizeApproval& approve) {
  ByteView in(data, size);
  const uint8_t* fileHeader = in.At(0, kFileHeaderSize, "file header");
  if (fileHeader[0] != 'B' || fileHeader[1] != 'M') Fail("the file does not start with \"BM\"");
  BitmapInfo info = ReadInfo(in, kFileHeaderSize);
  uint32_t bitsOffset = Le32(fileHeader + 10);
  return DecodeBitmap(in, info, bitsOffset == 0 ? info.PaletteEnd : bitsOffset, approve);
}

Surface DecodeDib(const uint8_t* data, size_t size) { return DecodeDib(data, size, {}); }

Surface DecodeDib(const uint8_t* data, size_t size, const SizeApproval& approve) {
  ByteView in(data, size);
  BitmapInfo info = ReadInfo(in, 0);
  return DecodeBitmap(in, info, info.PaletteEnd, approve);
}

std::vector<uint8_t> EncodeBmp(const Surface& s) {
  RequireEncodable(s, "a bitmap");
  int bpp = s.BitsPerPixel;
  size_t fullTable = bpp <= 8 ? size_t(1) << bpp : 0;
  // An indexed bitmap needs at least one entry; a missing entry reads as black either way.
  size_t tableEntries = bpp <= 8 ? std::clamp(s.Palette.size(), size_t(1), fullTable) : 0;
  size_t rowBytes = (size_t(s.Width) * size_t(bpp) + 7) / 8;
  size_t fileStride = size_t(Surface::StrideFor(s.Width, bpp));
  size_t imageSize = fileStride * size_t(s.Height);
  size_t bitsOffset = kFileHeaderSize + kInfoHeaderSize + 4 * tableEntries;
  if (bitsOffset + imageSize > UINT32_MAX)
    throw EInvalidGraphicOperation(Format("a %dx%d picture is too large for a bitmap file", s.Width, s.Height));

  std::vector<uint8_t> out(bitsOffset + imageSize, 0);
  uint8_t* p = out.data();
  p[0] = 'B';
  p[1] = 'M';
  PutLe32(p + 2, uint32_t(out.size()));
  PutLe32(p + 10, uint32_t(bitsOffset));
  uint8_t* h = p + kFileHeaderSize;
  PutLe32(h, kInfoHeaderSize);
  PutLe32(h + 4, uint32_t(s.Width));
  PutLe32(h + 8, uint32_t(s.Height));
  PutLe16(h + 12, 1);
  PutLe16(h + 14, uint32_t(bpp));
  PutLe32(h + 16, kRgb);
  PutLe32(h + 20, uint32_t(imageSize));
  PutLe32(h + 32, uint32_t(tableEntries == fullTable ? 0 : tableEntries));

  uint8_t* table = h + kInfoHeaderSize;
  for (size_t i = 0; i < tableEntries; ++i) {
    Pixel c = i < s.Palette.size() ? s.Palette[i] : 0;
    table[4 * i] = uint8_t(c);
    table[4 * i + 1] = uint8_t(c >> 8);
    table[4 * i + 2] = uint8_t(c >> 16);
  }
  for (int y = 0; y < s.Height; ++y)
    std::memcpy(p + bitsOffset + size_t(s.Height - 1 - y) * fileStride, s.Row(y), rowBytes);
  return out;
}

}  // namespace vcl::raster
