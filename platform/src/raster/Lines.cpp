#include "raster/Lines.h"

#include <cstdlib>
#include <vector>

#include "raster/RasterRows.h"

namespace vcl::raster {

namespace {

// Alternating on and off run lengths of the styled pens; empty for a solid line.
std::span<const int> DashPattern(PenStyle style) {
  static constexpr int dash[] = {18, 6}, dot[] = {3, 3}, dashDot[] = {9, 6, 3, 6},
                       dashDotDot[] = {9, 3, 3, 3, 3, 3};
  switch (style) {
    case PenStyle::Dash: return dash;
    case PenStyle::Dot: return dot;
    case PenStyle::DashDot: return dashDot;
    case PenStyle::DashDotDot: return dashDotDot;
    default: return {};
  }
}

bool DashOn(std::span<const int> pattern, int64_t step) {
  if (pattern.empty()) return true;
  int period = 0;
  for (int run : pattern) period += run;
  int64_t position = step % period;
  for (size_t i = 0;; ++i) {
    if (position < pattern[i]) return i % 2 == 0;
    position -= pattern[i];
  }
}

int64_t LineLength(Point from, Point to) {
  return std::max(std::llabs(int64_t(to.X) - from.X), std::llabs(int64_t(to.Y) - from.Y));
}

__int128 FloorDiv(__int128 num, int64_t den) {
  __int128 q = num / den;
  return (num % den != 0 && num < 0) ? q - 1 : q;
}

// Calls visit(x, y, step) for the pixels of the line from `from` to `to`, `to` excluded, whose coordinate
// along the line's major axis lies within the bounds widened by `margin`; step counts pixels from `from`.
// The minor coordinate of step k is the exact rounding of k * minorDelta / length (halves up).
template <class Visit>
void TraceLine(Point from, Point to, const Rect& bounds, int64_t margin, Visit&& visit) {
  const int64_t dx = int64_t(to.X) - from.X, dy = int64_t(to.Y) - from.Y;
  const int64_t length = LineLength(from, to);
  if (length == 0) return;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const int64_t major0 = xMajor ? from.X : from.Y, minor0 = xMajor ? from.Y : from.X;
  const int64_t direction = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t low = int64_t(xMajor ? bounds.Left : bounds.Top) - margin;
  const int64_t high = int64_t(xMajor ? bounds.Right : bounds.Bottom) + margin;
  int64_t first = direction > 0 ? low - major0 : major0 - high + 1;
  int64_t last = direction > 0 ? high - major0 : major0 - low + 1;
  first = std::max<int64_t>(first, 0);
  last = std::min(last, length);
  if (first >= last) return;
  const int64_t den = 2 * length, increment = 2 * (xMajor ? dy : dx);
  const __int128 start = __int128(increment) * first + length;
  int64_t quotient = int64_t(FloorDiv(start, den));
  int64_t remainder = int64_t(start - __int128(quotient) * den);
  for (int64_t k = first; k < last; ++k) {
    const int64_t major = major0 + direction * k, minor = minor0 + quotient;
    visit(xMajor ? major : minor, xMajor ? minor : major, k);
    remainder += increment;
    if (remainder >= den) remainder -= den, ++quotient;
    else if (remainder < 0) remainder += den, --quotient;
  }
}

// Mixes the pen into pixels or rectangles of a surface, clipped to it and to a region.
class PenWriter {
 public:
  PenWriter(Surface& dst, Pixel colour, PenMix mix, const Region* clip)
      : dst_(dst), clip_(clip), mix_(mix), pen_(RawEncoder(dst)(colour)) {}

  void Plot(int64_t x, int64_t y) {
    if (x < 0 || y < 0 || x >= dst_.Width || y >= dst_.Height) return;
    if (clip_ && !clip_->Contains(int(x), int(y))) return;
    uint32_t value;
    LoadRaw(dst_, int(x), int(y), 1, &value);
    value = Mix(value);
    StoreRaw(dst_, int(x), int(y), 1, &value);
  }

  void Fill(const Rect& rect) {
    ForEachClipRect(clip_, Intersect(rect, SurfaceBounds(dst_)), [&](const Rect& r) {
      row_.resize(size_t(r.Width()));
      for (int y = r.Top; y < r.Bottom; ++y) {
        LoadRaw(dst_, r.Left, y, r.Width(), row_.data());
        for (uint32_t& v : row_) v = Mix(v);
        StoreRaw(dst_, r.Left, y, r.Width(), row_.data());
      }
    });
  }

 private:
  uint32_t Mix(uint32_t d) const {
    switch (mix_) {
      case PenMix::CopyPen: return pen_;
      case PenMix::XorPen: return d ^ pen_;
      default: return ~d;
    }
  }

  Surface& dst_;
  const Region* clip_;
  PenMix mix_;
  uint32_t pen_;
  std::vector<uint32_t> row_;
};

// The one-pixel border of a rectangle as strips that do not overlap.
std::vector<Rect> BorderStrips(const Rect& r) {
  std::vector<Rect> strips;
  if (r.IsEmpty()) return strips;
  strips.push_back({r.Left, r.Top, r.Right, r.Top + 1});
  if (r.Bottom - 1 > r.Top) strips.push_back({r.Left, r.Bottom - 1, r.Right, r.Bottom});
  if (r.Bottom - 1 > r.Top + 1) {
    strips.push_back({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1});
    if (r.Right - 1 > r.Left) strips.push_back({r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1});
  }
  return strips;
}

}  // namespace

void DrawLine(Surface& dst, Point from, Point to, const Pen& pen, PenMix mix, const Region* clip) {
  const Point points[] = {from, to};
  DrawPolyline(dst, points, pen, mix, clip);
}

void DrawPolyline(Surface& dst, std::span<const Point> points, const Pen& pen, PenMix mix, const Region* clip) {
  RequireValid(dst);
  if (pen.Style == PenStyle::Null || points.size() < 2) return;
  PenWriter writer(dst, pen.Color, mix, clip);
  const Rect bounds = SurfaceBounds(dst);
  const int64_t width = std::max(pen.Width, 1);
  if (width == 1) {
    const std::span<const int> dashes = DashPattern(pen.Style);
    int64_t travelled = 0;
    for (size_t i = 1; i < points.size(); ++i) {
      TraceLine(points[i - 1], points[i], bounds, 0, [&](int64_t x, int64_t y, int64_t step) {
        if (DashOn(dashes, travelled + step)) writer.Plot(x, y);
      });
      travelled += LineLength(points[i - 1], points[i]);
    }
    return;
  }
  // A wide pen: the union of the squares around every pixel of the path, mixed once.
  const int64_t before = (width - 1) / 2;
  std::vector<Rect> squares;
  for (size_t i = 1; i < points.size(); ++i)
    TraceLine(points[i - 1], points[i], bounds, width, [&](int64_t x, int64_t y, int64_t) {
      Rect square = Intersect(ClampedRect(x - before, y - before, x - before + width, y - before + width), bounds);
      if (!square.IsEmpty()) squares.push_back(square);
    });
  const Region covered = Region::FromRects(squares);
  for (const Rect& r : covered.Rects()) writer.Fill(r);
}

void DrawRectOutline(Surface& dst, const Rect& rect, const Pen& pen, PenMix mix, const Region* clip) {
  RequireValid(dst);
  if (rect.IsEmpty()) return;
  const int l = rect.Left, t = rect.Top, r = rect.Right - 1, b = rect.Bottom - 1;
  if (l == r || t == b) {  // a single row or column: one line, so no pixel is mixed twice
    DrawLine(dst, {l, t}, t == b ? Point{rect.Right, t} : Point{l, rect.Bottom}, pen, mix, clip);
    return;
  }
  const Point corners[] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
  DrawPolyline(dst, corners, pen, mix, clip);
}

void FrameRect(Surface& dst, const Rect& rect, const RasterContext& context, const Region* clip) {
  for (const Rect& strip : BorderStrips(rect)) PatBlt(dst, strip, rop::PatCopy, context, clip);
}

void InvertFocusRect(Surface& dst, const Rect& rect, const Region* clip) {
  RequireValid(dst);
  std::vector<uint32_t> row;
  for (const Rect& strip : BorderStrips(rect))
    ForEachClipRect(clip, Intersect(strip, SurfaceBounds(dst)), [&](const Rect& r) {
      row.resize(size_t(r.Width()));
      for (int y = r.Top; y < r.Bottom; ++y) {
        LoadRaw(dst, r.Left, y, r.Width(), row.data());
        for (int i = (r.Left + y) & 1; i < r.Width(); i += 2) row[size_t(i)] = ~row[size_t(i)];
        StoreRaw(dst, r.Left, y, r.Width(), row.data());
      }
    });
}

}  // namespace vcl::raster
