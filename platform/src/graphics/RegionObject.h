// The object behind an HRGN: a region of the raster layer, with its bounds and a bound of its
// area kept beside it, so that the kind a region call returns (empty, one rectangle, several) is
// known without merging the rectangles a union only recorded.
#pragma once

#include <cstdint>

#include "raster/Region.h"
#include "vcl/Windows.h"

namespace vcl {

class TRegionObject {
 public:
  explicit TRegionObject(const raster::Rect& rect);
  explicit TRegionObject(raster::Region region);

  // *this := a op b; returns the result's kind. Either operand may be *this.
  int Combine(const TRegionObject& a, const TRegionObject& b, raster::RegionOp op);
  // Moves the region (ERangeError, region unchanged, when it would leave the coordinate range); returns its kind.
  int Offset(int dx, int dy);
  // NULLREGION, SIMPLEREGION or COMPLEXREGION. A union whose pieces add up to less area than the
  // rectangle around them cannot be one rectangle; only when they could be are they merged to tell.
  int Kind();
  raster::Rect Bounds() const { return FBounds; }

  // Read by the region calls; SetWindowRgn takes it over before the object is deleted.
  raster::Region Region;

 private:
  // Bounds and exact area from the merged rectangles.
  void Measure();

  raster::Rect FBounds;     // exact: the union of the pieces' bounds
  uint64_t FAreaBound = 0;  // at least the area; the sum of the pieces' areas, saturating
};

}  // namespace vcl
