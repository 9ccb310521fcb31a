// Drawing shared by the graphic classes.
#pragma once

#include "vcl/Graphics.h"

namespace vcl {

// Draws 32-bit pixels with alpha into a canvas rectangle (stretched when sizes differ),
// leaving out the pixels of less than half coverage, as a one-bit mask would.
void DrawCoverage(TCanvas& canvas, const TRect& rect, const raster::Surface& source);

}  // namespace vcl
