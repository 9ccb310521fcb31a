#include "graphics/RegionObject.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace vcl {

namespace {

uint64_t Area(const raster::Rect& r) {
  if (r.IsEmpty()) return 0;
  return uint64_t(int64_t(r.Right) - r.Left) * uint64_t(int64_t(r.Bottom) - r.Top);
}

uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
  return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

raster::Rect Enclose(const raster::Rect& a, const raster::Rect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

}  // namespace

TRegionObject::TRegionObject(const raster::Rect& rect) : Region(rect) {
  if (!rect.IsEmpty()) FBounds = rect;
  FAreaBound = Area(FBounds);
}

TRegionObject::TRegionObject(raster::Region region) : Region(std::move(region)) { Measure(); }

int TRegionObject::Combine(const TRegionObject& a, const TRegionObject& b, raster::RegionOp op) {
  if (op == raster::RegionOp::Or) {
    // The union only records the pieces; its bounds and area bound follow from the operands'.
    const raster::Rect bounds = Enclose(a.FBounds, b.FBounds);
    const uint64_t areaBound = SaturatingAdd(a.FAreaBound, b.FAreaBound);
    Region.Combine(a.Region, b.Region, op);
    FBounds = bounds;
    FAreaBound = areaBound;
  } else if (op == raster::RegionOp::Copy) {
    if (&a != this) {
      Region = a.Region;
      FBounds = a.FBounds;
      FAreaBound = a.FAreaBound;
    }
  } else {
    Region.Combine(a.Region, b.Region, op);
    Measure();
  }
  return Kind();
}

int TRegionObject::Offset(int dx, int dy) {
  Region.Offset(dx, dy);
  Measure();
  return Kind();
}

int TRegionObject::Kind() {
  if (FBounds.IsEmpty()) return NULLREGION;
  if (FAreaBound < Area(FBounds)) return COMPLEXREGION;
  Measure();
  return Region.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void TRegionObject::Measure() {
  FBounds = Region.Bounds();
  FAreaBound = 0;
  for (const raster::Rect& r : Region.Rects()) FAreaBound = SaturatingAdd(FAreaBound, Area(r));
}

}  // namespace vcl
