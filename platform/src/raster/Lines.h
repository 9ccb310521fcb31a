// Pen drawing on surfaces of every format: lines with the platform's LineTo rule (the end point is not
// drawn), polylines, rectangle outlines, brush frames and the inverting focus rectangle.
// Mix modes act on the destination's own pixel values, so an XOR or NOT drawn twice restores the surface.
#pragma once

#include <span>

#include "raster/Raster.h"

namespace vcl::raster {

struct Point {
  int X = 0;
  int Y = 0;
};

// Styled pens dash only at width 1 (on, off run lengths in pixels: dash 18/6, dot 3/3, dash-dot 9/6/3/6,
// dash-dot-dot 9/3/3/3/3/3); wider pens draw solid. A width below 1 counts as 1.
enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };
// R2_COPYPEN, R2_XORPEN, R2_NOT.
enum class PenMix { CopyPen, XorPen, Not };

struct Pen {
  Pixel Color = 0xFF000000u;
  int Width = 1;
  PenStyle Style = PenStyle::Solid;
};

// The pixels from `from` towards `to`, `to` itself excluded. A pen of width w covers a w x w square
// around each of those pixels, reaching (w - 1) / 2 pixels left of and above it; each pixel is mixed once.
void DrawLine(Surface& dst, Point from, Point to, const Pen& pen, PenMix mix, const Region* clip = nullptr);
// Consecutive lines through the points: each line stops short of the next one's start, so every vertex is
// mixed once; a wide pen mixes every pixel it covers once. The pen style runs on across corners.
void DrawPolyline(Surface& dst, std::span<const Point> points, const Pen& pen, PenMix mix,
                  const Region* clip = nullptr);
// The outline of a rectangle with the pen: columns Left and Right - 1, rows Top and Bottom - 1.
void DrawRectOutline(Surface& dst, const Rect& rect, const Pen& pen, PenMix mix, const Region* clip = nullptr);
// A one-pixel border inside the rectangle, painted with the context's brush.
void FrameRect(Surface& dst, const Rect& rect, const RasterContext& context, const Region* clip = nullptr);
// The focus rectangle: inverts the pixels of the one-pixel border whose x + y is even, a checkerboard
// aligned to the surface, so every corner follows the same rule and drawing it twice restores the surface.
void InvertFocusRect(Surface& dst, const Rect& rect, const Region* clip = nullptr);

}  // namespace vcl::raster
