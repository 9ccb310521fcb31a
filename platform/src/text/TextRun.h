// Measuring and drawing one run of UTF-8 text in a font: the platform's TextOut.
// Colours are surface pixels (0xAARRGGBB; raster::RgbToPixel converts a class library colour).
#pragma once

#include <optional>
#include <string_view>

#include "raster/Surface.h"
#include "text/Font.h"
#include "text/TextGeometry.h"

namespace vcl::text {

struct TextSize {
  int Width = 0;   // advance width in whole pixels
  int Height = 0;  // ascent + descent
  bool operator==(const TextSize&) const = default;
};

TextSize MeasureText(const Font& font, std::string_view text);

// Draws the text with the top-left corner of its cell at (x, y), blending the glyph coverage
// in `color`, with the font's underline and strikeout, limited to `clip` (and the surface).
// With a background the cell (advance width x font height) is filled with it first, as the
// platform's OPAQUE background mode does. Returns the advance width. Raises
// EInvalidGraphicOperation for an inconsistent surface, before drawing anything.
int DrawTextRun(raster::Surface& surface, const Font& font, int x, int y, std::string_view text,
                raster::Pixel color, const Rect& clip, std::optional<raster::Pixel> background = std::nullopt);

// The font's underline under `width` pixels from x, for a text cell whose top is at y.
void DrawUnderline(raster::Surface& surface, const Font& font, int x, int y, int width, raster::Pixel color,
                   const Rect& clip);
// Fills the text cell of `width` pixels at (x, y) with a colour, as the OPAQUE mode does.
void FillTextCell(raster::Surface& surface, const Font& font, int x, int y, int width, raster::Pixel color,
                  const Rect& clip);

}  // namespace vcl::text
