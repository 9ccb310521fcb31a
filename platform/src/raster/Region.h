// Regions: clip areas, window shapes and update areas as banded rectangle lists.
// A region is a top-to-bottom list of y-bands, each a sorted list of disjoint x-spans; touching spans
// and equal neighbouring bands are merged, so equal pixel sets always give equal rectangle lists.
#pragma once

#include <span>
#include <vector>

namespace vcl::raster {

// A rectangle with exclusive right and bottom edges, as the platform's RECT.
struct Rect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const Rect&) const = default;
};

// The common part of two rectangles; an empty rectangle when they do not meet.
Rect Intersect(const Rect& a, const Rect& b);

enum class RegionOp { And, Or, Xor, Diff, Copy };

class Region {
 public:
  Region() = default;
  // The rectangle's pixels; an empty rectangle (right <= left or bottom <= top) gives an empty region.
  explicit Region(const Rect& rect);
  // The union of all rectangles, built in one sweep; rectangles that already come as bands (a row scan's
  // runs, top to bottom and left to right) are taken over as they are.
  static Region FromRects(std::span<const Rect> rects);

  // *this := a op b, where Diff is a minus b and Copy takes a alone. Either operand may be *this.
  // A union into *this only records the other operand's rectangles; the next query merges them all at once,
  // so adding many small rectangles one at a time stays near-linear.
  void Combine(const Region& a, const Region& b, RegionOp op);

  bool IsEmpty() const { return single_.IsEmpty() && bands_.empty() && pending_.empty(); }
  bool Contains(int x, int y) const;
  // The smallest rectangle around the region; all zero when it is empty.
  Rect Bounds() const;
  // The normalised rectangles, band by band, top to bottom and left to right within a band; valid until
  // the region changes.
  const std::vector<Rect>& Rects() const { return Normalised(); }
  // Moves the region; raises ERangeError (region unchanged) when a coordinate would leave the int range.
  void Offset(int dx, int dy);

  bool operator==(const Region& other) const { return Normalised() == other.Normalised(); }

 private:
  const std::vector<Rect>& Normalised() const;

  // The region is the union of all three: normalised bands, rectangles unioned in since the last query
  // (never empty ones), and one rectangle kept inline so that a rectangle region needs no allocation.
  mutable std::vector<Rect> bands_;
  mutable std::vector<Rect> pending_;
  mutable Rect single_;
};

}  // namespace vcl::raster
