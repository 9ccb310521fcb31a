// The object behind an HRGN: a region of the raster layer.
#pragma once

#include "raster/Region.h"
#include "vcl/Windows.h"

namespace vcl {

struct TRegionObject {
  raster::Region Region;
};

}  // namespace vcl
