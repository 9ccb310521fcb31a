#include "raster/Raster.h"

#include <climits>
#include <cstring>
#include <optional>
#include <vector>

#include "raster/RasterRows.h"
#include "vcl/SysUtils.h"

namespace vcl::raster {

namespace {

uint8_t RopIndex(uint32_t rop) { return uint8_t(rop >> 16); }
// The operation index is a truth table with the pattern in bit 2, the source in bit 1, the destination in bit 0.
bool UsesPattern(uint8_t r) { return ((r >> 4) & 0x0F) != (r & 0x0F); }
bool UsesSource(uint8_t r) { return ((r >> 2) & 0x33) != (r & 0x33); }

int64_t PositiveMod(int64_t v, int64_t m) {
  int64_t r = v % m;
  return r < 0 ? r + m : r;
}

// Copies a row in 32-byte blocks: the library memcpy switches to `rep movsb` for rows this long, which
// runs several times slower on some processors when source and destination sit at nearby page offsets.
void CopyRow(uint32_t* d, const uint32_t* s, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    uint32_t block[8];
    std::memcpy(block, s + i, sizeof block);
    std::memcpy(d + i, block, sizeof block);
  }
  for (; i < n; ++i) d[i] = s[i];
}

// d := rop(p, s, d) over n raw values; p or s may be null when the operation does not read them.
void ApplyRop(uint8_t rop, const uint32_t* p, const uint32_t* s, uint32_t* d, int n) {
  switch (rop) {
    case 0xCC: CopyRow(d, s, n); return;
    case 0xF0: CopyRow(d, p, n); return;
    case 0x88: for (int i = 0; i < n; ++i) d[i] &= s[i]; return;
    case 0xEE: for (int i = 0; i < n; ++i) d[i] |= s[i]; return;
    case 0x66: for (int i = 0; i < n; ++i) d[i] ^= s[i]; return;
    case 0x5A: for (int i = 0; i < n; ++i) d[i] ^= p[i]; return;
    case 0x55: for (int i = 0; i < n; ++i) d[i] = ~d[i]; return;
    case 0x00: std::fill_n(d, n, 0u); return;
    case 0xFF: std::fill_n(d, n, 0xFFFFFFFFu); return;
    case 0xE2: for (int i = 0; i < n; ++i) d[i] ^= (d[i] ^ p[i]) & s[i]; return;
    default: break;
  }
  // Any other operation: the union of the minterms its index selects, without branches so that it vectorises.
  uint32_t select[8];
  for (int k = 0; k < 8; ++k) select[k] = ((rop >> k) & 1) ? 0xFFFFFFFFu : 0u;
  const uint32_t zero = 0;
  const size_t pStep = p ? 1 : 0, sStep = s ? 1 : 0;
  if (!p) p = &zero;
  if (!s) s = &zero;
  for (int i = 0; i < n; ++i) {
    const uint32_t P = p[i * pStep], S = s[i * sStep], D = d[i];
    const uint32_t nP = ~P, nS = ~S, nD = ~D;
    d[i] = (select[0] & nP & nS & nD) | (select[1] & nP & nS & D) | (select[2] & nP & S & nD) |
           (select[3] & nP & S & D) | (select[4] & P & nS & nD) | (select[5] & P & nS & D) |
           (select[6] & P & S & nD) | (select[7] & P & S & D);
  }
}

// Whether raw values of one surface mean the same colours in the other.
bool SameFormat(const Surface& a, const Surface& b) {
  if (a.BitsPerPixel != b.BitsPerPixel || a.IsMonochrome() != b.IsMonochrome()) return false;
  return a.BitsPerPixel > 8 || a.IsMonochrome() || a.Palette == b.Palette;
}

// The brush as raw destination values: one tiled row per pattern row, covering the columns of an area.
class BrushRows {
 public:
  BrushRows(const Surface& dst, const RasterContext& context, const Rect& area)
      : left_(area.Left), width_(size_t(area.Width())) {
    const Brush& brush = context.Brush;
    RawEncoder encode(dst);
    if (IsSolid(brush)) {
      rows_.assign(width_, encode(brush.Color));
      return;
    }
    const Surface& pattern = *brush.Pattern;
    RequireValid(pattern);
    height_ = pattern.Height;
    originY_ = brush.OriginY;
    const size_t patternWidth = size_t(pattern.Width);
    const bool monoToColour = pattern.IsMonochrome() && !dst.IsMonochrome();
    const bool sameFormat = SameFormat(pattern, dst);
    const uint32_t text = encode(context.TextColor), back = encode(context.BackColor);
    std::vector<uint32_t> tile(patternWidth);
    rows_.resize(width_ * size_t(height_));
    const size_t phase = size_t(PositiveMod(int64_t(area.Left) - brush.OriginX, int64_t(patternWidth)));
    for (int py = 0; py < height_; ++py) {
      if (monoToColour || sameFormat) {
        LoadRaw(pattern, 0, py, pattern.Width, tile.data());
        if (monoToColour)
          for (uint32_t& v : tile) v = v ? back : text;
      } else {
        LoadColors(pattern, 0, py, pattern.Width, tile.data());
        for (uint32_t& v : tile) v = encode(v);
      }
      uint32_t* row = rows_.data() + size_t(py) * width_;
      for (size_t k = 0, px = phase; k < width_; ++k, px = px + 1 == patternWidth ? 0 : px + 1) row[k] = tile[px];
    }
  }

  // A brush without a pattern: every value is its colour.
  static bool IsSolid(const Brush& brush) { return !brush.Pattern || brush.Pattern->Empty(); }

  const uint32_t* Row(int x, int y) const {
    size_t py = height_ == 1 ? 0 : size_t(PositiveMod(int64_t(y) - originY_, height_));
    return rows_.data() + py * width_ + size_t(x - left_);
  }

 private:
  int left_;
  size_t width_;
  int height_ = 1;
  int originY_ = 0;
  std::vector<uint32_t> rows_;
};

// Reads source rows as raw values of the destination's format, by the platform's format rules.
class SourceReader {
 public:
  SourceReader(const Surface& src, const Surface& dst, const RasterContext& context) : src_(src), encode_(dst) {
    const bool monoSrc = src.IsMonochrome(), monoDst = dst.IsMonochrome();
    if (monoSrc && !monoDst) {
      mode_ = Mode::MonoToColour;
      text_ = encode_(context.TextColor);
      back_ = encode_(context.BackColor);
    } else if (!monoSrc && monoDst) {
      mode_ = Mode::ColourToMono;
      back_ = context.BackColor | 0xFF000000u;
    } else if (SameFormat(src, dst)) {
      mode_ = src.BitsPerPixel == 32 ? Mode::Direct : Mode::SameFormat;
    } else {
      mode_ = Mode::ViaColour;
    }
  }

  // n values from (x, y); the result may point into the source itself.
  const uint32_t* Read(int x, int y, int n, uint32_t* buffer) {
    switch (mode_) {
      case Mode::Direct: return src_.Row32(y) + x;
      case Mode::SameFormat: LoadRaw(src_, x, y, n, buffer); break;
      case Mode::MonoToColour:
        LoadRaw(src_, x, y, n, buffer);
        for (int i = 0; i < n; ++i) buffer[i] = buffer[i] ? back_ : text_;
        break;
      case Mode::ColourToMono:
        LoadColors(src_, x, y, n, buffer);
        for (int i = 0; i < n; ++i) buffer[i] = buffer[i] == back_ ? 1u : 0u;
        break;
      case Mode::ViaColour:
        LoadColors(src_, x, y, n, buffer);
        for (int i = 0; i < n; ++i) buffer[i] = encode_(buffer[i]);
        break;
    }
    return buffer;
  }

 private:
  enum class Mode { Direct, SameFormat, MonoToColour, ColourToMono, ViaColour };
  const Surface& src_;
  RawEncoder encode_;
  Mode mode_ = Mode::ViaColour;
  uint32_t text_ = 0;
  uint32_t back_ = 0;
};

// A transfer clipped to the destination and to the source: the source of destination pixel (x, y) is
// (x + dx, y + dy). A source overlapping the destination on the same surface is read from a copy.
class Transfer {
 public:
  Transfer(const Surface& dst, int x, int y, int w, int h, const Surface* src, int sx, int sy) {
    int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    int64_t right = std::min<int64_t>(int64_t(x) + std::max(w, 0), dst.Width);
    int64_t bottom = std::min<int64_t>(int64_t(y) + std::max(h, 0), dst.Height);
    if (src) {
      dx_ = int64_t(sx) - x;
      dy_ = int64_t(sy) - y;
      left = std::max(left, -dx_);
      top = std::max(top, -dy_);
      right = std::min(right, src->Width - dx_);
      bottom = std::min(bottom, src->Height - dy_);
    }
    if (left >= right || top >= bottom) return;
    area_ = {int(left), int(top), int(right), int(bottom)};
    source_ = src;
    if (src == &dst && !Intersect(area_, SourceArea()).IsEmpty()) CopySourceRows();
  }

  const Rect& Area() const { return area_; }
  const Surface& Source() const { return *source_; }
  int SourceX(int x) const { return int(x + dx_); }
  int SourceY(int y) const { return int(y + dy_); }

 private:
  Rect SourceArea() const {
    return {SourceX(area_.Left), SourceY(area_.Top), SourceX(area_.Right), SourceY(area_.Bottom)};
  }
  void CopySourceRows() {
    const int first = SourceY(area_.Top), rows = area_.Height();
    copy_.Width = source_->Width;
    copy_.Height = rows;
    copy_.BitsPerPixel = source_->BitsPerPixel;
    copy_.Stride = source_->Stride;
    copy_.Palette = source_->Palette;
    copy_.Monochrome = source_->Monochrome;
    copy_.Data.assign(source_->Row(first), source_->Row(first) + size_t(rows) * source_->Stride);
    dy_ -= first;
    source_ = &copy_;
  }

  Rect area_;
  const Surface* source_ = nullptr;
  Surface copy_;
  int64_t dx_ = 0;
  int64_t dy_ = 0;
};

// Calls fn(d, x, y, n) for every clipped row of the area, d being the row's n raw values from x; on 32-bit
// surfaces d points into the surface, otherwise into a buffer that is written back afterwards.
template <class Fn>
void ForEachRow(Surface& dst, const Rect& area, const Region* clip, Fn&& fn) {
  const bool direct = dst.BitsPerPixel == 32;
  std::vector<uint32_t> buffer(direct ? 0 : size_t(std::max(area.Width(), 0)));
  ForEachClipRect(clip, area, [&](const Rect& r) {
    const int n = r.Width();
    for (int y = r.Top; y < r.Bottom; ++y) {
      uint32_t* d = direct ? dst.Row32(y) + r.Left : buffer.data();
      if (!direct) LoadRaw(dst, r.Left, y, n, d);
      fn(d, r.Left, y, n);
      if (!direct) StoreRaw(dst, r.Left, y, n, d);
    }
  });
}

// Runs a raster operation over the area; sourceRow(x, y, n, buffer) yields the source values of a row
// (null when the operation reads no source).
template <class SourceRow>
void RunRop(Surface& dst, const Rect& area, uint8_t rop, const RasterContext& context, const Region* clip,
            SourceRow&& sourceRow) {
  if (area.IsEmpty()) return;
  // Filling with a solid brush needs only its colour, not rows of it.
  if (rop == 0xF0 && BrushRows::IsSolid(context.Brush)) {
    const uint32_t value = RawEncoder(dst)(context.Brush.Color);
    ForEachRow(dst, area, clip, [value](uint32_t* d, int, int, int n) { std::fill_n(d, n, value); });
    return;
  }
  std::optional<BrushRows> brush;
  if (UsesPattern(rop)) brush.emplace(dst, context, area);
  std::vector<uint32_t> sourceBuffer(size_t(area.Width()));
  ForEachRow(dst, area, clip, [&](uint32_t* d, int x, int y, int n) {
    ApplyRop(rop, brush ? brush->Row(x, y) : nullptr, sourceRow(x, y, n, sourceBuffer.data()), d, n);
  });
}

const uint32_t* NoSource(int, int, int, uint32_t*) { return nullptr; }

// Destination coordinates along one axis of a stretch, clipped, each with its source coordinate.
struct AxisMap {
  int First = 0;
  std::vector<int> Source;
};

AxisMap MapAxis(int d, int dn, int s, int sn, int dstLimit, int srcLimit) {
  AxisMap map;
  if (dn == 0 || sn == 0) return map;
  const bool mirror = (dn < 0) != (sn < 0);
  const int64_t d0 = dn < 0 ? int64_t(d) + dn : d, dLen = dn < 0 ? -int64_t(dn) : dn;
  const int64_t s0 = sn < 0 ? int64_t(s) + sn : s, sLen = sn < 0 ? -int64_t(sn) : sn;
  const int64_t last = std::min<int64_t>(d0 + dLen, dstLimit);
  for (int64_t pos = std::max<int64_t>(d0, 0); pos < last; ++pos) {
    // The source pixel under the centre of destination pixel i.
    const int64_t i = pos - d0;
    int64_t j = int64_t((__int128(2 * i + 1) * sLen) / (2 * dLen));
    if (mirror) j = sLen - 1 - j;
    const int64_t source = s0 + j;
    if (source < 0 || source >= srcLimit) {
      if (!map.Source.empty()) break;  // the mapping is monotonic: no valid pixel follows
      continue;
    }
    if (map.Source.empty()) map.First = int(pos);
    map.Source.push_back(int(source));
  }
  return map;
}

// The source values under a clipped destination row, for the copies below.
class SourceRows {
 public:
  SourceRows(const Transfer& transfer, const Surface& dst, const RasterContext& context)
      : transfer_(transfer), reader_(transfer.Source(), dst, context),
        buffer_(size_t(std::max(transfer.Area().Width(), 0))) {}
  const uint32_t* Row(int x, int y, int n) {
    return reader_.Read(transfer_.SourceX(x), transfer_.SourceY(y), n, buffer_.data());
  }

 private:
  const Transfer& transfer_;
  SourceReader reader_;
  std::vector<uint32_t> buffer_;
};

// Opaque colours of a source row; a 32-bit source is read in place (its alpha byte is not compared).
const Pixel* SourceColours(const Surface& src, int x, int y, int n, std::vector<Pixel>& buffer) {
  if (src.BitsPerPixel == 32) return src.Row32(y) + x;
  LoadColors(src, x, y, n, buffer.data());
  return buffer.data();
}

}  // namespace

Surface CheckerPattern(Pixel even, Pixel odd) {
  Surface pattern;
  Allocate(pattern, 2, 2, 32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) pattern.Row32(y)[x] = (x + y) % 2 == 0 ? even : odd;
  return pattern;
}

void FillRect(Surface& dst, const Rect& rect, Pixel colour, const Region* clip) {
  RasterContext context;
  context.Brush.Color = colour;
  PatBlt(dst, rect, rop::PatCopy, context, clip);
}

void PatBlt(Surface& dst, const Rect& rect, uint32_t rop, const RasterContext& context, const Region* clip) {
  if (UsesSource(RopIndex(rop))) throw EInvalidGraphicOperation("PatBlt takes no raster operation with a source");
  RequireValid(dst);
  Rect area = Intersect(rect, SurfaceBounds(dst));
  BitBlt(dst, area.Left, area.Top, area.Width(), area.Height(), nullptr, 0, 0, rop, context, clip);
}

void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface* src, int sx, int sy, uint32_t rop,
            const RasterContext& context, const Region* clip) {
  const uint8_t index = RopIndex(rop);
  RequireValid(dst);
  if (!UsesSource(index)) {
    RunRop(dst, Transfer(dst, x, y, w, h, nullptr, 0, 0).Area(), index, context, clip, NoSource);
    return;
  }
  if (!src) throw EInvalidGraphicOperation("The raster operation needs a source surface");
  RequireValid(*src);
  Transfer transfer(dst, x, y, w, h, src, sx, sy);
  if (transfer.Area().IsEmpty()) return;
  SourceReader reader(transfer.Source(), dst, context);
  RunRop(dst, transfer.Area(), index, context, clip, [&](int x0, int y0, int n, uint32_t* buffer) {
    return reader.Read(transfer.SourceX(x0), transfer.SourceY(y0), n, buffer);
  });
}

void StretchBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, int sw, int sh,
                uint32_t rop, const RasterContext& context, const Region* clip) {
  if (w == sw && h == sh && w > 0 && h > 0) {
    BitBlt(dst, x, y, w, h, &src, sx, sy, rop, context, clip);
    return;
  }
  const uint8_t index = RopIndex(rop);
  RequireValid(dst);
  RequireValid(src);
  const bool usesSource = UsesSource(index);
  const AxisMap columns = MapAxis(x, w, sx, sw, dst.Width, usesSource ? src.Width : INT_MAX);
  const AxisMap rows = MapAxis(y, h, sy, sh, dst.Height, usesSource ? src.Height : INT_MAX);
  if (columns.Source.empty() || rows.Source.empty()) return;
  const Rect area{columns.First, rows.First, columns.First + int(columns.Source.size()),
                  rows.First + int(rows.Source.size())};
  if (!usesSource) {
    RunRop(dst, area, index, context, clip, NoSource);
    return;
  }
  const Surface copy = &src == &dst ? src : Surface{};
  const Surface& from = &src == &dst ? copy : src;
  auto [low, high] = std::minmax_element(columns.Source.begin(), columns.Source.end());
  const int firstColumn = *low;
  SourceReader reader(from, dst, context);
  std::vector<uint32_t> line(size_t(*high - firstColumn + 1));
  const uint32_t* lineValues = nullptr;
  int lineRow = -1;
  RunRop(dst, area, index, context, clip, [&](int x0, int y0, int n, uint32_t* buffer) {
    const int sourceRow = rows.Source[size_t(y0 - rows.First)];
    if (sourceRow != lineRow) {
      lineValues = reader.Read(firstColumn, sourceRow, int(line.size()), line.data());
      lineRow = sourceRow;
    }
    const int* sourceColumns = columns.Source.data() + (x0 - columns.First);
    for (int i = 0; i < n; ++i) buffer[i] = lineValues[sourceColumns[i] - firstColumn];
    return static_cast<const uint32_t*>(buffer);
  });
}

void CopyColorKeyed(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, Pixel key,
                    const Region* clip) {
  RequireValid(dst);
  RequireValid(src);
  Transfer transfer(dst, x, y, w, h, &src, sx, sy);
  if (transfer.Area().IsEmpty()) return;
  const Surface& from = transfer.Source();
  // Text black and background white: a monochrome source gives the colours it reads as.
  SourceRows source(transfer, dst, RasterContext{});
  std::vector<Pixel> colourBuffer(size_t(transfer.Area().Width()));
  const uint32_t keyColour = key & 0xFFFFFFu;
  ForEachRow(dst, transfer.Area(), clip, [&](uint32_t* d, int x0, int y0, int n) {
    const Pixel* colours = SourceColours(from, transfer.SourceX(x0), transfer.SourceY(y0), n, colourBuffer);
    const uint32_t* s = source.Row(x0, y0, n);
    // Branch-free select: compiles to vector blends.
    for (int i = 0; i < n; ++i) {
      const uint32_t value = s[i], old = d[i];
      d[i] = ((colours[i] ^ keyColour) & 0xFFFFFFu) ? value : old;
    }
  });
}

void BlendConstantAlpha(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
                        uint8_t alpha, const Region* clip) {
  RequireValid(dst);
  RequireValid(src);
  Transfer transfer(dst, x, y, w, h, &src, sx, sy);
  if (transfer.Area().IsEmpty()) return;
  const Surface& from = transfer.Source();
  // Byte by byte in 16-bit arithmetic (so that it vectorises): t = s * a + d * (255 - a) + 128 is at most
  // 65153, and (t + (t >> 8)) >> 8 is t / 255 rounded.
  const uint16_t a = alpha, rest = uint16_t(255 - alpha);
  auto blendBytes = [a, rest](const uint8_t* s, uint8_t* d, int count) {
    for (int i = 0; i < count; ++i) {
      const uint16_t t = uint16_t(s[i] * a + d[i] * rest + 128);
      d[i] = uint8_t((t + (t >> 8)) >> 8);
    }
  };
  const size_t width = size_t(transfer.Area().Width());
  if (dst.BitsPerPixel == 32 && from.BitsPerPixel == 32) {
    ForEachRow(dst, transfer.Area(), clip, [&](uint32_t* d, int x0, int y0, int n) {
      const uint32_t* s = from.Row32(transfer.SourceY(y0)) + transfer.SourceX(x0);
      blendBytes(reinterpret_cast<const uint8_t*>(s), reinterpret_cast<uint8_t*>(d), n * 4);
    });
    return;
  }
  std::vector<Pixel> sourceColours(width), destColours(width);
  RawEncoder encode(dst);
  ForEachRow(dst, transfer.Area(), clip, [&](uint32_t* d, int x0, int y0, int n) {
    LoadColors(from, transfer.SourceX(x0), transfer.SourceY(y0), n, sourceColours.data());
    LoadColors(dst, x0, y0, n, destColours.data());
    blendBytes(reinterpret_cast<const uint8_t*>(sourceColours.data()), reinterpret_cast<uint8_t*>(destColours.data()), n * 4);
    for (int i = 0; i < n; ++i) d[i] = encode(destColours[i]);
  });
}

void CopyThroughMask(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
                     const Surface& mask, int mx, int my, const Region* clip) {
  RequireValid(dst);
  RequireValid(src);
  RequireValid(mask);
  Transfer transfer(dst, x, y, w, h, &src, sx, sy);
  const int64_t maskDx = int64_t(mx) - x, maskDy = int64_t(my) - y;
  const Rect area = Intersect(transfer.Area(), ClampedRect(-maskDx, -maskDy, mask.Width - maskDx, mask.Height - maskDy));
  if (area.IsEmpty()) return;
  SourceRows source(transfer, dst, RasterContext{});
  std::vector<uint32_t> maskRow(size_t(area.Width()));
  ForEachRow(dst, area, clip, [&](uint32_t* d, int x0, int y0, int n) {
    const int maskX = int(x0 + maskDx), maskY = int(y0 + maskDy);
    if (mask.IsMonochrome()) {
      LoadRaw(mask, maskX, maskY, n, maskRow.data());
    } else {
      LoadColors(mask, maskX, maskY, n, maskRow.data());
      for (int i = 0; i < n; ++i) maskRow[i] = maskRow[i] == 0xFFFFFFFFu;
    }
    const uint32_t* s = source.Row(x0, y0, n);
    for (int i = 0; i < n; ++i) d[i] = maskRow[i] ? d[i] : s[i];
  });
}

}  // namespace vcl::raster
