// Pixel work of the text engine on a surface of any format: filling rectangles and
// blending glyph coverage in a colour. 32-bit surfaces take a direct path, the other
// formats go through GetPixel/SetPixel.
#pragma once

#include "raster/Surface.h"
#include "text/SizedFace.h"
#include "text/TextGeometry.h"

namespace vcl::text {

// Raises EInvalidGraphicOperation for a surface whose format, stride or data size
// do not agree, before anything is written.
void CheckSurface(const raster::Surface& surface);
// The clip rectangle limited to the surface.
Rect ClipToSurface(const raster::Surface& surface, const Rect& clip);

// `area` and `clip` are in surface coordinates; `clip` must lie inside the surface.
void FillRect(raster::Surface& surface, const Rect& area, raster::Pixel color, const Rect& clip);
// Blends the glyph with its top-left coverage pixel at (left, top).
void BlendGlyph(raster::Surface& surface, const GlyphBitmap& glyph, int left, int top, raster::Pixel color,
                const Rect& clip);

}  // namespace vcl::text
